// An insertion-ordered set of entities of one context, safe to change while
// it is walked.
#pragma once

#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/Internal/Hot.h"
#include "Engine/Ecs/Internal/SpreadArray.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace ecs {

// Storage that a set trades its members for (detail::CollectedEntities).
struct EntityBuffer {
    detail::SpreadArray<Entity*> items;
    std::uint32_t capacity = 0;
    std::uint32_t size = 0; // items in use, holes (null) included
};

// Membership is a position table indexed by the entity's slot in its context,
// so adding, removing and testing cost O(1) and allocate nothing once the
// tables have grown. A removal leaves a hole that iteration skips; holes are
// squeezed out when the set empties or when an add would otherwise grow the
// storage while holes are at least half of it, but never while an iterator is
// alive, so an iteration stays valid while members come and go: members
// removed before their turn are skipped, members added after the iteration
// began are not visited.
class EntitySetBase {
public:
    EntitySetBase() = default;
    EntitySetBase(const EntitySetBase&) = delete;
    EntitySetBase& operator=(const EntitySetBase&) = delete;
    EntitySetBase(EntitySetBase&& other) noexcept { *this = std::move(other); }
    EntitySetBase& operator=(EntitySetBase&& other) noexcept;

    // False when the entity is already a member.
    ECS_HOT bool Add(Entity& entity) {
        const auto slot = static_cast<std::uint32_t>(entity.slot_);
        if (slot >= positionCapacity_ || used_ == itemCapacity_) [[unlikely]] {
            return AddGrowing(entity);
        }
        std::uint32_t* const positions = positions_.get();
        if (positions[slot] != kNoPosition) {
            return false;
        }
        Append(entity, slot);
        return true;
    }
    // False when the entity is not a member.
    ECS_HOT bool Remove(Entity& entity) {
        const auto slot = static_cast<std::uint32_t>(entity.slot_);
        if (slot >= positionCapacity_) {
            return false;
        }
        std::uint32_t& position = positions_[slot];
        if (position == kNoPosition) {
            return false;
        }
        items_[position] = nullptr;
        position = kNoPosition;
        if (--count_ == 0 && iterating_ == 0) {
            used_ = 0;
        }
        return true;
    }
    // Also right for the sets of detail::CollectedEntities.
    ECS_HOT bool Contains(const Entity& entity) const noexcept {
        const auto slot = static_cast<std::uint32_t>(entity.slot_);
        return slot < positionCapacity_ && IsAt(positions_[slot], entity);
    }
    void Clear();
    // Clears the set, handing each member to `visit` first (in order).
    template <class F>
    void ClearWith(F&& visit) {
        for (std::uint32_t i = 0; i < used_; ++i) {
            if (Entity* member = items_[i]) {
                positions_[static_cast<std::uint32_t>(member->slot_)] = kNoPosition;
                items_[i] = nullptr;
                --count_;
                visit(*member);
            }
        }
        if (iterating_ == 0 && count_ == 0) {
            used_ = 0;
        }
    }

    std::size_t size() const noexcept { return count_; }
    bool empty() const noexcept { return count_ == 0; }
    // The earliest member, or null.
    Entity* First() const noexcept;

    // For iterators: the slots in order, holes as null.
    std::size_t slotCount() const noexcept { return used_; }
    Entity* slot(std::size_t index) const noexcept { return items_[index]; }
    void BeginIteration() const noexcept { ++iterating_; }
    void EndIteration() const noexcept { --iterating_; }

protected:
    static constexpr std::uint32_t kNoPosition = ~std::uint32_t{0};

    // Whether the position names the entity's item. A member's position
    // always does; other sets' non-members have kNoPosition.
    bool IsAt(std::uint32_t position, const Entity& entity) const noexcept {
        return position < used_ && items_[position] == &entity;
    }
    ECS_HOT void Append(Entity& entity, std::uint32_t slot) noexcept {
        const std::uint32_t position = used_;
        used_ = position + 1;
        ++count_;
        items_[position] = &entity;
        positions_[slot] = position;
    }
    // Makes room for an add of `entity`: false when it is a member already
    // (as `isMember` tells from its position).
    template <class IsMember>
    bool PrepareAdd(const Entity& entity, IsMember&& isMember) {
        const auto slot = static_cast<std::uint32_t>(entity.slot_);
        if (slot >= positionCapacity_) {
            Grow(slot);
        } else if (isMember(positions_[slot])) {
            return false;
        }
        if (used_ == itemCapacity_) {
            MakeRoom();
        }
        return true;
    }

    detail::SpreadArray<Entity*> items_;
    detail::SpreadArray<std::uint32_t> positions_; // by entity slot
    std::uint32_t used_ = 0;                       // items in use, holes included
    std::uint32_t itemCapacity_ = 0;
    std::uint32_t positionCapacity_ = 0;
    std::uint32_t count_ = 0;
    mutable int iterating_ = 0;

private:
    // Add when the tables must grow (or be squeezed) first.
    bool AddGrowing(Entity& entity);
    // Squeezes out the holes, or grows the storage when they are fewer than
    // the members (so compaction costs O(1) per add on average).
    void MakeRoom();
    void Grow(std::uint32_t slot);
};

// Walks the members of a set as T*, keeping the set from compacting while alive.
template <class T>
class EntityIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;

    EntityIterator() = default;
    EntityIterator(const EntitySetBase& set, std::size_t index)
        : set_(&set)
        , index_(index) {
        set_->BeginIteration();
        limit_ = set_->slotCount();
        if (index_ > limit_) {
            index_ = limit_;
        }
        SkipHoles();
    }
    EntityIterator(const EntityIterator& other)
        : set_(other.set_)
        , index_(other.index_)
        , limit_(other.limit_) {
        if (set_) {
            set_->BeginIteration();
        }
    }
    EntityIterator& operator=(const EntityIterator& other) {
        if (this != &other) {
            if (other.set_) {
                other.set_->BeginIteration();
            }
            if (set_) {
                set_->EndIteration();
            }
            set_ = other.set_;
            index_ = other.index_;
            limit_ = other.limit_;
        }
        return *this;
    }
    ~EntityIterator() {
        if (set_) {
            set_->EndIteration();
        }
    }

    T* operator*() const { return static_cast<T*>(set_->slot(index_)); }
    EntityIterator& operator++() {
        ++index_;
        if (index_ != limit_ && set_->slot(index_) == nullptr) [[unlikely]] {
            SkipHoles();
        }
        return *this;
    }
    EntityIterator operator++(int) {
        EntityIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const EntityIterator& other) const noexcept { return index_ == other.index_; }

private:
    void SkipHoles() {
        while (index_ != limit_ && set_->slot(index_) == nullptr) {
            ++index_;
        }
    }

    const EntitySetBase* set_ = nullptr;
    std::size_t index_ = 0;
    std::size_t limit_ = 0;
};

// A live, typed, read-only view of a set (a group's members, a multi-valued
// index's set for one key, a context's entities).
template <class T>
class EntityView {
public:
    explicit EntityView(const EntitySetBase& set)
        : set_(&set) {}

    EntityIterator<T> begin() const { return EntityIterator<T>(*set_, 0); }
    EntityIterator<T> end() const { return EntityIterator<T>(*set_, set_->slotCount()); }
    std::size_t size() const noexcept { return set_->size(); }
    bool empty() const noexcept { return set_->empty(); }
    bool Contains(const T& entity) const noexcept { return set_->Contains(entity); }

    // Copies the members into the caller's buffer (cleared first).
    std::vector<T*>& CopyTo(std::vector<T*>& buffer) const {
        buffer.clear();
        for (T* entity : *this) {
            buffer.push_back(entity);
        }
        return buffer;
    }

private:
    const EntitySetBase* set_;
};

} // namespace ecs
