/*
 * Delivers one change event to its listeners and contains what they throw. The typed system's
 * Execute hands each collected entity to DeliverSafely, stops at the first false and then calls
 * EndRun. In between, DeliverEntity picks the entities whose listeners hear the event and
 * CallListenersOf calls them, both working on copies in the two member buffers because a listener
 * may change the originals.
 */
#include "Engine/EcsEvents/EventSystemBase.h"

#include "Engine/Core/Log.h"
#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <cstdio>
#include <exception>

namespace ecs {

EventSystemBase::EventSystemBase(const char* name, EventTarget target, EventType type, int componentIndex,
                                 int listenerIndex, const GroupBase* listenerGroup)
    : name_(name)
    , target_(target)
    , type_(type)
    , componentIndex_(componentIndex)
    , listenerIndex_(listenerIndex)
    , listenerGroup_(listenerGroup) {}

// Compares presence with what the event type expects. For a Removed event, an entity that got X
// back before delivery gives true == false, so the event is dropped.
bool EventSystemBase::Holds(const Entity& entity) const noexcept {
    return entity.HasComponent(componentIndex_) == (type_ == EventType::Added);
}

bool EventSystemBase::Passes(const Entity& entity) const noexcept {
    return Holds(entity) && (target_ == EventTarget::Any || entity.HasComponent(listenerIndex_));
}

bool EventSystemBase::DeliverSafely(Entity& entity) {
    try {
        DeliverEntity(entity);
        return true;
    } catch (const std::exception& error) {
        ReportFailure(error.what());
    } catch (...) {
        ReportFailure("unknown exception");
    }
    return false;
}

// Clearing drops the weak tokens and entity pointers but keeps the vectors' capacity for the next
// run.
void EventSystemBase::EndRun() noexcept {
    entityBuffer_.clear();
    listenerBuffer_.clear();
}

void EventSystemBase::DeliverEntity(Entity& entity) {
    // An earlier delivery of this run may have changed the entity.
    if (!Passes(entity)) {
        return;
    }
    if (target_ == EventTarget::Self) {
        CallListenersOf(entity, entity);
        return;
    }
    // Just Any events get here, so listenerGroup_ is set; Self events have none. The creation
    // index is stored beside the pointer because a reused entity keeps its address but not its
    // index.
    entityBuffer_.clear();
    for (Entity* holder : EntityView<Entity>(listenerGroup_->members())) {
        entityBuffer_.emplace_back(holder, holder->creationIndex());
    }
    for (const auto& [holder, creationIndex] : entityBuffer_) {
        if (!Holds(entity)) {
            return;
        }
        // A listener entity destroyed (and perhaps reused) meanwhile is no
        // longer the one the snapshot saw.
        if (holder->isEnabled() && holder->creationIndex() == creationIndex &&
            holder->HasComponent(listenerIndex_)) {
            CallListenersOf(*holder, entity);
        }
    }
}

// Refills listenerBuffer_ for each holder. As the walk uses the copy, a listener added during it
// waits for a later delivery, and one unregistered during it is still called if it lives.
void EventSystemBase::CallListenersOf(const Entity& holder, Entity& entity) {
    CopyListeners(holder, listenerBuffer_);
    for (const ListenerHandle& handle : listenerBuffer_) {
        if (!Holds(entity)) {
            return;
        }
        if (EventListener* listener = handle.get()) {
            Call(*listener, entity);
        }
    }
}

void EventSystemBase::ReportFailure(const char* what) const {
    if (log_ != nullptr) {
        log_->Error(name_, "a listener threw, the rest of this run is skipped: {}", what);
        return;
    }
    std::fprintf(stderr, "[error] %s: a listener threw, the rest of this run is skipped: %s\n", name_, what);
}

// Reaches the systems listed at the time of the call; one added later needs another call. A null
// log sends failures back to standard error.
void SetEventSystemsLog(Systems& systems, engine::Log* log) {
    for (const Systems::ExecuteEntry& entry : systems.executeSystems()) {
        if (auto* events = dynamic_cast<EventSystemBase*>(entry.system)) {
            events->SetLog(log);
        } else if (auto* nested = dynamic_cast<Systems*>(entry.system)) {
            SetEventSystemsLog(*nested, log);
        }
    }
}

} // namespace ecs
