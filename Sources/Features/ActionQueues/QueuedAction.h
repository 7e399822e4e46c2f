// One deferred action with a priority. The action receives a done callback
// and the next action of its target starts only after that callback ran.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <utility>

namespace Ostrel {

class QueuedAction {
public:
    using DoneCallback = std::function<void()>;
    using Action = std::function<void(const DoneCallback&)>;

    QueuedAction(Action actionWithCompletedCallback, int priority)
        : _action(std::move(actionWithCompletedCallback))
        , _priority(priority) {}
    // An action queued on behalf of an engine object (held weakly): once that
    // object is destroyed the action counts as done, so a view destroyed
    // before calling back cannot block its target's queue.
    QueuedAction(Action actionWithCompletedCallback, int priority, const engine::Object& owner)
        : _action(std::move(actionWithCompletedCallback))
        , _priority(priority)
        , _owner(owner, &owner)
        , _hasOwner(true) {}
    QueuedAction(const QueuedAction&) = delete;
    QueuedAction& operator=(const QueuedAction&) = delete;
    virtual ~QueuedAction() = default;

    int GetPriority() const { return _priority; }
    void Invoke(const DoneCallback& callback) const {
        if (_action)
            _action(callback);
    }
    bool IsOwnerGone() const { return _hasOwner && _owner.IsNull(); }

private:
    Action _action;
    int _priority;
    engine::Ref<const engine::Object> _owner;
    bool _hasOwner = false;
};

} // namespace Ostrel
