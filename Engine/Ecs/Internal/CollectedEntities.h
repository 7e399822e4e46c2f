// A collector's entities: a set that empties in one step.
#pragma once

#include "Engine/Ecs/EntitySet.h"
#include "Engine/Ecs/Internal/Hot.h"

#include <cstdint>
#include <utility>

namespace ecs::detail {

// A position here counts only while the item there is the entity, so
// emptying the set never visits the position table: TakeMembers hands the
// whole list over by swapping storage, and ClearWith reads only the list.
// Members are never removed one by one. Walks and Contains are those of
// EntitySetBase, whose test holds for both kinds of set.
class CollectedEntities : public EntitySetBase {
public:
    // False when the entity is already a member.
    ECS_HOT bool Add(Entity& entity) {
        const auto slot = static_cast<std::uint32_t>(entity.slot_);
        if (slot >= positionCapacity_ || used_ == itemCapacity_) [[unlikely]] {
            return AddGrowing(entity);
        }
        if (IsAt(positions_[slot], entity)) {
            return false;
        }
        Append(entity, slot);
        return true;
    }
    bool Remove(Entity& entity) = delete;
    void Clear() = delete;

    // Clears the set, handing each member to `visit` first (in order).
    template <class F>
    void ClearWith(F&& visit) {
        for (std::uint32_t i = 0; i < used_; ++i) {
            if (Entity* member = items_[i]) {
                items_[i] = nullptr;
                --count_;
                visit(*member);
            }
        }
        if (iterating_ == 0 && count_ == 0) {
            used_ = 0;
        }
    }
    // Empties the set into `buffer` in one step: the buffer gets the members
    // in order (holes as null) and the set keeps the buffer's storage for
    // reuse. False, changing nothing, while the set is walked.
    bool TakeMembers(EntityBuffer& buffer) noexcept {
        if (iterating_ != 0) {
            return false;
        }
        swap(items_, buffer.items);
        std::swap(itemCapacity_, buffer.capacity);
        buffer.size = used_;
        used_ = 0;
        count_ = 0;
        return true;
    }

private:
    ECS_COLD bool AddGrowing(Entity& entity) {
        if (!PrepareAdd(entity, [this, &entity](std::uint32_t position) { return IsAt(position, entity); })) {
            return false;
        }
        Append(entity, static_cast<std::uint32_t>(entity.slot_));
        return true;
    }
};

} // namespace ecs::detail
