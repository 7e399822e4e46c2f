/*
 * Gathers the entities that a set of groups reports as added, removed or replaced, and holds each
 * one until it is cleared or handed on. Group callbacks filter by the trigger's event and feed
 * collected_, whose membership is itself the hold. The collector is therefore also registered as a
 * holder with each context it watches, from construction until it is destroyed or a watched group
 * goes away.
 */
#include "Engine/Ecs/Collector.h"

#include "Engine/Ecs/Context.h"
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
        ContextBase* context = &trigger.first->context();
        // Two groups of one context give a single entry, so each identity is registered there
        // once.
        if (std::find(contexts_.begin(), contexts_.end(), context) == contexts_.end()) {
            contexts_.push_back(context);
        }
    }
    ShareHoldsWith(this, *this);
    try {
        Activate();
    } catch (...) {
        // No destructor runs for a constructor that throws.
        for (const Trigger& trigger : triggers_) {
            // If Activate fails halfway, active_ is still false and Deactivate would skip
            // unsubscribing, so this goes over all triggers itself.
            trigger.first->RemoveObserver(*this);
        }
        LeaveRegisters();
        throw;
    }
}

CollectorBase::~CollectorBase() {
    // The holds are released while the contexts can still find this holder; leaving the registers
    // comes second.
    Deactivate();
    LeaveRegisters();
}

// Registers with all contexts or with none. The identity is stored first, so a failure to store it
// happens before any register has changed; a later failure removes it from every context and from
// the list.
void CollectorBase::ShareHoldsWith(const void* identity, const detail::EntityHolder& holder) {
    identities_.push_back(identity);
    try {
        for (ContextBase* context : contexts_) {
            context->AddHolder(identity, holder);
        }
    } catch (...) {
        for (ContextBase* context : contexts_) {
            context->RemoveHolder(identity);
        }
        identities_.pop_back();
        throw;
    }
}

void CollectorBase::LeaveRegisters() noexcept {
    for (ContextBase* context : contexts_) {
        for (const void* identity : identities_) {
            context->RemoveHolder(identity);
        }
    }
    // With the list empty, a second call does nothing, as when the destructor follows
    // OnGroupDestroyed.
    contexts_.clear();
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
        collected_.ClearWith([](Entity& entity) { entity.DropHold(); });
    }
}

void CollectorBase::TakeBatch(EntityBuffer& batch) {
    if (collected_.TakeMembers(batch)) {
        return;
    }
    // The collected entities are being walked: copy them instead, and
    // leave the walked storage as it is.
    if (batch.capacity < collected_.size()) {
        // With 5 entities and room for 2, a new array of 5 replaces the old one. Allocating before
        // ClearWith means a failure here leaves the collection intact. No hold is dropped, since
        // the holds pass on with the batch.
        batch.items = detail::SpreadArray<Entity*>(collected_.size(), detail::ColourOf(&batch));
        batch.capacity = static_cast<std::uint32_t>(collected_.size());
    }
    batch.size = 0;
    collected_.ClearWith([&batch](Entity& entity) { batch.items[batch.size++] = &entity; });
}

void CollectorBase::RefuseHandOver(Entity& entity, detail::FirstError& error) noexcept {
    // Two separate runs, so the hold is dropped even though the first one throws; HandOver
    // rethrows the error after its walk.
    error.Run([&entity] { entity.ThrowRetainedTwice(); });
    error.Run([&entity] { entity.DropHold(); });
}

GroupEvent CollectorBase::EventOf(const GroupBase& group) const noexcept {
    for (const Trigger& trigger : triggers_) {
        if (trigger.first == &group) {
            return trigger.second;
        }
    }
    return GroupEvent::Added;
}

void CollectorBase::OnEntityAdded(GroupBase& group, Entity& entity, int, IComponent*) {
    // A lone trigger needs no search for its group. AddedOrRemoved passes the test here and the
    // one in OnEntityRemoved.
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
    // A context is going away with every entity it made: forget them
    // without releasing, never touch the dead groups again, and leave the
    // registers of the contexts that stay.
    ContextBase* dying = &group.context();
    for (Trigger& trigger : triggers_) {
        if (trigger.first != nullptr && trigger.first != &group) {
            trigger.first->RemoveObserver(*this);
        }
        trigger.first = nullptr;
    }
    active_ = false;
    collected_ = detail::CollectedEntities();
    // The dying context is taken out first, so LeaveRegisters calls just the others. With all
    // triggers null, a later Activate subscribes to nothing.
    std::erase(contexts_, dying);
    LeaveRegisters();
}

} // namespace ecs
