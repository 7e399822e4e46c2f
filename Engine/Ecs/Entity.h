// The framework's entity: one component slot per component index of its
// context, an enabled flag, a creation index and a set of owners.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/ComponentPool.h"
#include "Engine/Ecs/Internal/ComponentStore.h"
#include "Engine/Ecs/Internal/EntityChunk.h"
#include "Engine/Ecs/Internal/EntityStore.h"
#include "Engine/Ecs/Internal/Hot.h"
#include "Engine/Ecs/Internal/OwnerSet.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace ecs {

class ContextBase;
namespace detail {
class CollectedEntities;
}
struct ContextInfo;

// Entities are made, pooled and kept by their context (subclass it as
// `class GameEntity : public ecs::Entity`, constructor without arguments, and
// create entities through the context only). They are never freed while the
// context lives, so pointers to them stay valid; whether an entity is still
// the same logical entity is told by its creation index and enabled state.
//
// Component changes notify the context's groups (and through them collectors
// and entity indices) before the displaced record goes back to its pool.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    int creationIndex() const noexcept { return creationIndex_; }
    bool isEnabled() const noexcept { return enabled_; }
    int totalComponents() const noexcept { return store_->totalComponents(); }
    ContextBase& context() const noexcept { return *context_; }
    const ContextInfo& contextInfo() const noexcept;

    // Adds a record at the index; EntityError when the entity is destroyed or
    // already holds a component there. Sends the added notice.
    void AddComponent(int index, IComponent* component);
    // Add or replace. A held record is swapped for the new one, the groups
    // are told removed(old), added(new), updated(old, new), and only then
    // the old record goes back to its pool (unless it is the same instance).
    void ReplaceComponent(int index, IComponent* component);
    // EntityError when destroyed or absent; the record goes back to its pool
    // after the removed notice.
    void RemoveComponent(int index);
    // The entity's own record; EntityError when absent.
    IComponent* GetComponent(int index) const {
        // A negative index wraps to one past every chunk's range.
        if (IComponent* component = detail::ReadSlot(this, static_cast<std::size_t>(index))) {
            return component;
        }
        ThrowMissing(index);
    }
    template <class T>
    T& Get(int index) const {
        return static_cast<T&>(*GetComponent(index));
    }

    // Presence tests never throw, also not on a destroyed entity.
    bool HasComponent(int index) const noexcept {
        return detail::ReadSlot(this, static_cast<std::size_t>(index)) != nullptr;
    }
    // The held components as bits, 64 indices per word (bit i of word w is
    // index 64 * w + i); words beyond the context's last index read as 0.
    std::uint64_t componentBits(std::size_t word) const noexcept {
        const detail::EntityPlace place = Place();
        return word < detail::EntityStore::BitWords(static_cast<int>(place.chunk->totalComponents))
                   ? place.BitsWord(word)
                   : 0;
    }
    bool HasComponents(std::span<const int> indices) const noexcept;
    bool HasComponents(std::initializer_list<int> indices) const noexcept {
        return HasComponents(std::span<const int>(indices.begin(), indices.size()));
    }
    bool HasAnyComponent(std::span<const int> indices) const noexcept {
        for (int index : indices) {
            if (HasComponent(index)) {
                return true;
            }
        }
        return false;
    }
    bool HasAnyComponent(std::initializer_list<int> indices) const noexcept {
        return HasAnyComponent(std::span<const int>(indices.begin(), indices.size()));
    }
    // The indices of the held components, ascending.
    std::vector<int> GetComponentIndices() const;
    // Removes every held component in index order, each with its notice.
    void RemoveAllComponents();

    // Disables the entity, removes every component in index order with its
    // notices, and releases the context's ownership. EntityError when the
    // entity is already destroyed.
    void Destroy();

    // The context's pool of spare records of the index.
    ComponentPool& GetComponentPool(int index) const;
    // A record for the index: the one pushed last onto its pool, or a new T
    // that the context owns. Every field must be written after this call,
    // since a pooled record keeps the values of its last use.
    template <class T>
    ECS_HOT T* CreateComponent(int index) {
        if (!store_->Covers(index)) {
            ThrowOutOfRange(index);
        }
        return store_->Create<T>(index);
    }
    // Flag components: setting true adds a pooled instance (or the class's
    // shared instance when the pool is empty), false removes; a write that
    // changes nothing does nothing.
    void SetFlag(int index, IComponent& sharedInstance, bool value);

    // Safe reference counting: owners are tracked by identity. Retaining
    // twice, or releasing what one does not own, throws ReferenceCountError.
    // The context holds each entity from its creation until it is destroyed.
    // Groups, collectors and the reactive system running a collector's batch
    // hold entities through their own lists: those holds count in
    // retainCount() without an owner entry, since none of them can hold an
    // entity twice. IsOwner tells a collector's or a reactive system's hold
    // (a group's is told by GroupBase::ContainsEntity); such a hold cannot be
    // retained again, released or transferred by another, since its holder
    // lets go itself.
    void Retain(const void* owner);
    void Release(const void* owner);
    // Hands one owner's hold to another; ReferenceCountError when `from`
    // does not hold the entity or `to` does already.
    void TransferOwnership(const void* from, const void* to);
    // As TransferOwnership; false, changing nothing, where that throws.
    bool TryTransferOwnership(const void* from, const void* to) noexcept;
    int retainCount() const noexcept { return HoldCount(); }
    bool IsOwner(const void* owner) const noexcept;

    // "Entity 3 (Health, Position)".
    std::string ToString() const;

protected:
    // GetComponent and HasComponent at a fixed index, for the accessors of a
    // final entity class TSelf (the generated ones): its object stride, and
    // so the chunk's, is known at compile time, which spares a component
    // read the stride's load and a variable shift. Call them only on the
    // entity itself (`this` is a TSelf).
    template <class TSelf, int kIndex, class T>
    ECS_HOT T& GetAt() const {
        if (IComponent* component = detail::ReadSlot<StrideShiftOf<TSelf>()>(this, kIndex)) {
            return static_cast<T&>(*component);
        }
        ThrowMissing(kIndex);
    }
    template <class TSelf, int kIndex>
    ECS_HOT bool HasAt() const noexcept {
        return detail::ReadSlot<StrideShiftOf<TSelf>()>(this, kIndex) != nullptr;
    }

private:
    friend class CollectorBase;
    friend class ContextBase;
    friend class EntitySetBase;
    friend class detail::CollectedEntities;
    friend class GroupBase;
    template <class TEntity>
    friend class ReactiveSystem;
    template <class TEntity, class TKey>
    friend class AbstractEntityIndex;

    // Holds without an owner entry: a group's, a collector's or a reactive
    // system's membership, or the context's (see HoldForContext).
    ECS_HOT void AddHold() noexcept { ++HoldCount(); }
    ECS_HOT void DropHold() {
        if (--HoldCount() == 0) {
            OnLastRelease();
        }
    }
    // Several group joins (positive) or leaves (negative) at once.
    void ChangeHolds(int delta) {
        std::int32_t& holds = HoldCount();
        holds += delta;
        if (holds == 0) {
            OnLastRelease();
        }
    }
    // Turns a membership hold into an owner entry of `owner`; false, changing
    // nothing, when `owner` holds the entity already.
    bool PassMembershipHoldTo(const void* owner);
    // Owner entries for the context's entity indices, which never hold
    // through a list.
    bool RetainIfNotOwner(const void* owner) {
        if (!owners_->Insert(owner)) {
            return false;
        }
        ++HoldCount();
        return true;
    }
    bool ReleaseIfOwner(const void* owner) {
        if (!owners_->Remove(owner)) {
            return false;
        }
        DropHold();
        return true;
    }
    bool HeldThroughMembership(const void* owner) const noexcept;
    bool IsContextHold(const void* owner) const noexcept {
        return contextHolds_ && owner == static_cast<const void*>(context_);
    }
    // The context's own hold, from creation to destruction.
    void HoldForContext() noexcept {
        contextHolds_ = true;
        ++HoldCount();
    }
    void EndContextHold() {
        contextHolds_ = false;
        DropHold();
    }

    void Initialize(ContextBase& context, detail::ComponentStore& store, detail::OwnerSet& owners, int slot);
    void Reactivate(int creationIndex);
    // Slots and bits lie in the entity's chunk, found from its address, so
    // that reading a component does not load the entity object.
    ECS_HOT detail::EntityPlace Place() const noexcept { return detail::LocateInChunk(this); }
    // The context, owners and the lists that hold the entity: a count in the
    // chunk's holds column, so that bulk holds and releases leave the entity
    // object alone.
    ECS_HOT std::int32_t& HoldCount() const noexcept { return detail::HoldsOf(this); }
    // The stride shift of the chunks a context of TSelf makes. A final class
    // cannot be the base of another entity class, whose larger objects
    // would be laid out with another stride.
    template <class TSelf>
    static constexpr std::uint32_t StrideShiftOf() noexcept {
        static_assert(std::is_final_v<TSelf> && std::is_base_of_v<Entity, TSelf>,
                      "only a final entity class knows the stride of its chunks");
        static_assert(detail::EntityStore::Fits(detail::EntityLayout{sizeof(TSelf), alignof(TSelf)}));
        return static_cast<std::uint32_t>(std::countr_zero(
            detail::EntityStore::ObjectStride(detail::EntityLayout{sizeof(TSelf), alignof(TSelf)})));
    }

    static void SetBit(detail::EntityColumns place, int index) noexcept {
        place.BitsWord(static_cast<unsigned>(index) / 64) |= std::uint64_t{1}
                                                             << (static_cast<unsigned>(index) % 64);
    }
    static void ClearBit(detail::EntityColumns place, int index) noexcept {
        place.BitsWord(static_cast<unsigned>(index) / 64) &=
            ~(std::uint64_t{1} << (static_cast<unsigned>(index) % 64));
    }
    void CheckIndex(int index) const {
        if (!store_->Covers(index)) {
            ThrowOutOfRange(index);
        }
    }
    void CheckEnabled(const char* operation, int index) const {
        if (!enabled_) {
            ThrowDisabled(operation, index);
        }
    }
    [[noreturn]] ECS_COLD void ThrowOutOfRange(int index) const;
    [[noreturn]] ECS_COLD void ThrowDisabled(const char* operation, int index) const;
    [[noreturn]] void ThrowMissing(int index) const;
    [[noreturn]] ECS_COLD void ThrowNullAdd(int index) const;
    [[noreturn]] ECS_COLD void ThrowNullReplace(int index) const;
    [[noreturn]] ECS_COLD void ThrowPresent(int index) const;
    [[noreturn]] ECS_COLD void ThrowAbsent(int index) const;
    [[noreturn]] void ThrowRetainedTwice() const;
    [[noreturn]] void ThrowNotOwner() const;
    [[noreturn]] void ThrowContextReleaseOfAlive() const;
    [[noreturn]] void ThrowTransferRefused(const void* from) const;
    [[noreturn]] void ThrowHeldThroughMembership() const;
    [[noreturn]] void ThrowContextHoldTransfer() const;
    void OnLastRelease();
    const std::string& NameOf(int index) const;
    void RemoveAt(detail::EntityColumns place, int index);
    void DestroyInternal();
    void RemoveEveryComponent();

    // Kept to one cache line: component changes read these (hold counts lie
    // in the chunk, see HoldCount).
    ContextBase* context_ = nullptr;
    detail::ComponentStore* store_ = nullptr;
    detail::OwnerSet* owners_ = nullptr; // in the context's owner table
    // This entity's first slot and bits word, found once from its address
    // (Place()): the changes read the entity object anyway.
    detail::EntityColumns columns_{};
    int creationIndex_ = 0;
    int slot_ = 0; // stable position among all entities the context ever made
    bool enabled_ = false;
    bool contextHolds_ = false;
};

// The header takes the place of the first entity object of its chunk.
static_assert(sizeof(detail::ChunkHeader) <= sizeof(Entity), "a chunk header fits one entity's place");
static_assert(sizeof(Entity) <= detail::kCacheLine, "the entity base class is kept to one cache line");

} // namespace ecs
