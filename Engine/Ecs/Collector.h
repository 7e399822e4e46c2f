// Collectors: the entities that entered or left one or more groups since the
// collector was last cleared.
#pragma once

#include "Engine/Ecs/EntitySet.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Internal/CollectedEntities.h"
#include "Engine/Ecs/Internal/EntityHolder.h"
#include "Engine/Ecs/Internal/FirstError.h"

#include <utility>
#include <vector>

namespace ecs {

enum class GroupEvent { Added, Removed, AddedOrRemoved };

// Each collected entity is held once, in the order first collected, and
// held by the collector while listed (a destroyed entity is not reused
// before the collector lets go); the hold is the listing itself (see
// detail::EntityHolder). A collector is active from construction.
class CollectorBase : private IGroupObserver, private detail::EntityHolder {
public:
    using Trigger = std::pair<GroupBase*, GroupEvent>;

    explicit CollectorBase(std::vector<Trigger> triggers);
    CollectorBase(const CollectorBase&) = delete;
    CollectorBase& operator=(const CollectorBase&) = delete;
    ~CollectorBase() override;

    // Subscribes to the groups again (no replay of what happened meanwhile).
    void Activate();
    // Unsubscribes, clears and releases what it held.
    void Deactivate();
    // Releases and forgets every collected entity.
    void ClearCollectedEntities();
    // Empties the collector, handing the hold on each collected entity over
    // to `newOwner` (as an owner entry) and appending the entity to `taken`,
    // in collection order. An entity that `newOwner` holds already is
    // released instead, and the ReferenceCountError is thrown once the
    // collector is empty.
    template <class TEntity>
    void HandOver(const void* newOwner, std::vector<TEntity*>& taken) {
        if (collected_.empty()) {
            return;
        }
        taken.reserve(taken.size() + collected_.size()); // the pushes below cannot throw
        detail::FirstError error;
        collected_.ClearWith([this, newOwner, &taken, &error](Entity& entity) {
            if (PassHold(entity, newOwner)) {
                taken.push_back(static_cast<TEntity*>(&entity));
            } else {
                RefuseHandOver(entity, error);
            }
        });
        error.Rethrow();
    }
    // Empties the collector into `batch` in one step, for the reactive system
    // it serves: the holds stay as they are and pass to that system, which
    // lets go of each entity itself. The storage `batch` had is kept for
    // the next collections.
    void TakeBatch(EntityBuffer& batch);
    // Lets `holder` answer, under `identity`, for the entities this
    // collector's batches pass to it, as long as the collector lives.
    void ShareHoldsWith(const void* identity, const detail::EntityHolder& holder);

    bool isActive() const noexcept { return active_; }
    std::size_t count() const noexcept { return collected_.size(); }
    const EntitySetBase& collected() const noexcept { return collected_; }

private:
    void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) override;
    void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) override;
    void OnEntityUpdated(GroupBase& group, Entity& entity, int index, IComponent* previous,
                         IComponent* current) override;
    void OnEntityReplaced(GroupBase& group, Entity& entity, int index, IComponent* previous,
                          IComponent* current) override;
    void OnGroupDestroyed(GroupBase& group) override;
    bool HoldsEntity(const Entity& entity) const noexcept override { return collected_.Contains(entity); }
    GroupEvent EventOf(const GroupBase& group) const noexcept;
    ECS_HOT void Collect(Entity& entity) {
        if (collected_.Add(entity)) {
            entity.AddHold();
        }
    }
    static bool PassHold(Entity& entity, const void* newOwner) {
        return entity.PassMembershipHoldTo(newOwner);
    }
    void RefuseHandOver(Entity& entity, detail::FirstError& error) noexcept;
    // Leaves the holder register of every context it registered with.
    void LeaveRegisters() noexcept;

    std::vector<Trigger> triggers_;
    detail::CollectedEntities collected_;
    // The contexts whose holder register lists this collector (and the
    // identities it shares its holds with), distinct, in trigger order.
    std::vector<ContextBase*> contexts_;
    std::vector<const void*> identities_;
    bool active_ = false;
};

template <class TEntity>
class Collector : public CollectorBase {
public:
    using CollectorBase::CollectorBase;

    Collector(Group<TEntity>& group, GroupEvent event)
        : CollectorBase({{&group, event}}) {}

    EntityView<TEntity> collectedEntities() const { return EntityView<TEntity>(collected()); }
    EntityIterator<TEntity> begin() const { return collectedEntities().begin(); }
    EntityIterator<TEntity> end() const { return collectedEntities().end(); }
};

} // namespace ecs
