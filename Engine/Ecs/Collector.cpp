#include "Engine/Ecs/Collector.h"

#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/Errors.h"
#include "Engine/Ecs/Internal/FirstError.h"

#include <algorithm>

namespace ecs {

CollectorBase::CollectorBase(std::vector<Trigger> triggers)
    : triggers_(std::move(triggers)) {
    hearsReplaceAsOne_ = true;
    if (triggers_.empty()) {
        throw ContextError("A collector needs at least one group to watch.",
                           "Give the collector a group and the event to collect.");
    }
    for (const Trigger& trigger : triggers_) {
        if (trigger.first == nullptr) {
            throw ContextError("A collector was given no group.",
                               "Give the collector the groups it watches.");
        }
    }
    Activate();
}

CollectorBase::~CollectorBase() {
    Deactivate();
}

void CollectorBase::Activate() {
    if (active_) {
        return;
    }
    for (const Trigger& trigger : triggers_) {
        if (trigger.first != nullptr) {
            trigger.first->AddObserver(*this);
        }
    }
    active_ = true;
}

void CollectorBase::Deactivate() {
    if (active_) {
        for (const Trigger& trigger : triggers_) {
            if (trigger.first != nullptr) {
                trigger.first->RemoveObserver(*this);
            }
        }
        active_ = false;
    }
    ClearCollectedEntities();
}

void CollectorBase::ClearCollectedEntities() {
    if (!collected_.empty()) {
        collected_.ClearWith([this](Entity& entity) { entity.Release(this); });
    }
}

void CollectorBase::RefuseHandOver(Entity& entity, const void* newOwner, detail::FirstError& error) noexcept {
    error.Run([&entity, this, newOwner] { entity.TransferOwnership(this, newOwner); });
    error.Run([this, &entity] { entity.Release(this); });
}

GroupEvent CollectorBase::EventOf(const GroupBase& group) const noexcept {
    for (const Trigger& trigger : triggers_) {
        if (trigger.first == &group) {
            return trigger.second;
        }
    }
    return GroupEvent::Added;
}

void CollectorBase::Collect(Entity& entity) {
    if (collected_.Add(entity)) {
        entity.Retain(this);
    }
}

void CollectorBase::OnEntityAdded(GroupBase& group, Entity& entity, int, IComponent*) {
    const GroupEvent event = triggers_.size() == 1 ? triggers_.front().second : EventOf(group);
    if (event != GroupEvent::Removed) {
        Collect(entity);
    }
}

void CollectorBase::OnEntityRemoved(GroupBase& group, Entity& entity, int, IComponent*) {
    const GroupEvent event = triggers_.size() == 1 ? triggers_.front().second : EventOf(group);
    if (event != GroupEvent::Added) {
        Collect(entity);
    }
}

void CollectorBase::OnEntityUpdated(GroupBase&, Entity&, int, IComponent*, IComponent*) {}

void CollectorBase::OnEntityReplaced(GroupBase&, Entity& entity, int, IComponent*, IComponent*) {
    // A replace is removed then added: whatever the event, it collects.
    Collect(entity);
}

void CollectorBase::OnGroupDestroyed(GroupBase& group) {
    // The context is going away with every entity it made: forget them
    // without releasing, and never touch the dead groups again.
    for (Trigger& trigger : triggers_) {
        if (trigger.first == &group) {
            trigger.first = nullptr;
        } else if (trigger.first != nullptr) {
            trigger.first->RemoveObserver(*this);
            trigger.first = nullptr;
        }
    }
    active_ = false;
    collected_ = EntitySetBase();
}

} // namespace ecs
