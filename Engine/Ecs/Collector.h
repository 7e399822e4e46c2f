// Collectors: the entities that entered or left one or more groups since the
// collector was last cleared.
#pragma once

#include "Engine/Ecs/EntitySet.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Internal/FirstError.h"

#include <utility>
#include <vector>

namespace ecs {

enum class GroupEvent { Added, Removed, AddedOrRemoved };

// Each collected entity is held once, in the order first collected, and
// retained by the collector while held (a destroyed entity is not reused
// before the collector lets go). A collector is active from construction.
class CollectorBase : private IGroupObserver {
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
    // to `newOwner` and appending the entity to `taken`, in collection order.
    // An entity that `newOwner` holds already is released instead, and the
    // ReferenceCountError is thrown once the collector is empty.
    template <class TEntity>
    void HandOver(const void* newOwner, std::vector<TEntity*>& taken) {
        if (collected_.empty()) {
            return;
        }
        taken.reserve(taken.size() + collected_.size()); // the pushes below cannot throw
        detail::FirstError error;
        collected_.ClearWith([this, newOwner, &taken, &error](Entity& entity) {
            if (entity.TryTransferOwnership(this, newOwner)) {
                taken.push_back(static_cast<TEntity*>(&entity));
            } else {
                RefuseHandOver(entity, newOwner, error);
            }
        });
        error.Rethrow();
    }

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
    GroupEvent EventOf(const GroupBase& group) const noexcept;
    void Collect(Entity& entity);
    void RefuseHandOver(Entity& entity, const void* newOwner, detail::FirstError& error) noexcept;

    std::vector<Trigger> triggers_;
    EntitySetBase collected_;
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
