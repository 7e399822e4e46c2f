#pragma once

#include "Engine/Assets/FieldTable.h"
#include "Engine/Scene/CallbackList.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <memory>
#include <vector>

namespace engine {
class CloneMap;
}

namespace Ostrel {

// The callbacks of one button event. Before the button's entity exists they
// wait in a buffer; binding moves them, in order, into the entity's event,
// followed by the calls configured in scene data, so that later additions
// run after both.
class ActionWrapper {
public:
    using Action = Common::BetterEvent<>::Callback;

    ActionWrapper() = default;
    // A copy keeps the scene-data calls only; it is bound to no entity.
    ActionWrapper(const ActionWrapper& other)
        : events(other.events) {}
    // Scene data reads into a copy and assigns it back: only the calls move.
    ActionWrapper& operator=(const ActionWrapper& other) {
        if (this != &other)
            events = other.events;
        return *this;
    }

    void Add(Action action);
    void Remove(Action action);
    void SetComponentActions(const std::shared_ptr<Common::BetterEvent<>>& actions);
    // Lets go of the entity's event when the entity ends, so it never calls
    // back into a wrapper that may be gone.
    void Unbind();
    int GetBufferSize() const { return static_cast<int>(_buffer.size()); }
    bool IsBound() const { return _componentActions != nullptr; }

    void RemapReferences(const engine::CloneMap& map) { events.RemapReferences(map); }

    // Calls configured in scene data.
    engine::CallbackList events;

    static void DescribeFields(engine::FieldTable<ActionWrapper>& fields);

private:
    void InvokeEvents() { events.Invoke(); }

    std::vector<Action> _buffer;
    std::shared_ptr<Common::BetterEvent<>> _componentActions;
};

} // namespace Ostrel
