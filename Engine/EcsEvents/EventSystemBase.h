#pragma once

#include "Engine/EcsEvents/EventListener.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Log;
}

namespace ecs {

class Entity;
class GroupBase;
class Systems;

// Whose registrations hear an event: those on any entity of the context, or
// only those on the entity that changed.
enum class EventTarget { Any, Self };
// What raises it: the component added or replaced, or the component removed.
enum class EventType { Added, Removed };

// One registration as a delivery walks it: the listener seen through its base
// and the token that tells whether it still lives.
struct ListenerHandle {
    EventListener* listener;
    std::weak_ptr<const void> token;

    EventListener* get() const { return token.expired() ? nullptr : listener; }
};

// The delivery of one change event of one component X, shared by every event
// system whatever its entity, record and listener types.
//
// Each collected entity that still passes the filter is delivered once, to the
// listeners registered for the event. Listener lists and, for Any events, the
// listener entities are copied before calling, so listeners may change
// registrations while they are called. Before each call the event is checked
// again: an earlier listener of the same run may have removed X, the record or
// a whole listener entity, and a listener destroyed without unregistering is
// skipped. A listener that throws ends the run: the failure is reported (the
// framework still releases the run's entities) and the frame goes on.
class EventSystemBase {
public:
    const char* name() const noexcept { return name_; }
    EventTarget target() const noexcept { return target_; }
    EventType type() const noexcept { return type_; }

    // Failures go to this log; without one they are written to standard error.
    void SetLog(engine::Log* log) noexcept { log_ = log; }
    engine::Log* log() const noexcept { return log_; }

protected:
    // `listenerGroup` is the group of entities holding the record (Any only).
    EventSystemBase(const char* name, EventTarget target, EventType type, int componentIndex,
                    int listenerIndex, const GroupBase* listenerGroup);
    EventSystemBase(const EventSystemBase&) = delete;
    EventSystemBase& operator=(const EventSystemBase&) = delete;
    ~EventSystemBase() = default;

    int componentIndex() const noexcept { return componentIndex_; }
    int listenerIndex() const noexcept { return listenerIndex_; }

    // The filter: X present (Added) or absent (Removed), and for Self events
    // the entity's own record present.
    bool Passes(const Entity& entity) const noexcept;
    // Delivers one entity of the run; false when a listener threw, which is
    // reported and ends the run.
    bool DeliverSafely(Entity& entity);
    // Lets go of what the run's snapshots still hold.
    void EndRun() noexcept;

    // Copies the registrations of the record on `holder` into `out` (cleared first).
    virtual void CopyListeners(const Entity& holder, std::vector<ListenerHandle>& out) const = 0;
    // Calls the listener's operation for the entity.
    virtual void Call(EventListener& listener, Entity& entity) = 0;

private:
    bool Holds(const Entity& entity) const noexcept;
    void DeliverEntity(Entity& entity);
    void CallListenersOf(const Entity& holder, Entity& entity);
    void ReportFailure(const char* what) const;

    const char* name_;
    EventTarget target_;
    EventType type_;
    int componentIndex_;
    int listenerIndex_;
    const GroupBase* listenerGroup_;
    engine::Log* log_ = nullptr;
    std::vector<std::pair<Entity*, int>> entityBuffer_;
    std::vector<ListenerHandle> listenerBuffer_;
};

// Hands the log to every event system in the group, nested groups included.
void SetEventSystemsLog(Systems& systems, engine::Log* log);

} // namespace ecs
