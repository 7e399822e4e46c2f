// One deferred action with a priority; the action queues give it its members.
#pragma once

namespace Ostrel {

class QueuedAction {
public:
    QueuedAction() = default;
    QueuedAction(const QueuedAction&) = delete;
    QueuedAction& operator=(const QueuedAction&) = delete;
    virtual ~QueuedAction() = default;
};

} // namespace Ostrel
