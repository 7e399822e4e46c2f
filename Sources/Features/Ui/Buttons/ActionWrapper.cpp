/*
 * Sends additions and removals to a private buffer before binding and to the entity's shared event
 * after it. SetComponentActions makes that switch and Unbind goes back to an empty buffer.
 */
#include "Sources/Features/Ui/Buttons/ActionWrapper.h"

#include "Engine/Scene/SceneFields.h"

#include <algorithm>

namespace Ostrel {

void ActionWrapper::DescribeFields(engine::FieldTable<ActionWrapper>& fields) {
    fields.Add("events", &ActionWrapper::events, "Calls made on every submit");
}

void ActionWrapper::Add(Action action) {
    if (_componentActions)
        _componentActions->Add(action);
    else if (action)
        _buffer.push_back(action);
}

void ActionWrapper::Remove(Action action) {
    if (_componentActions) {
        _componentActions->Remove(action);
        return;
    }
    // Only the first match goes, so a callback buffered twice still runs once.
    const auto found = std::find(_buffer.begin(), _buffer.end(), action);
    if (found != _buffer.end())
        _buffer.erase(found);
}

void ActionWrapper::SetComponentActions(const std::shared_ptr<Common::BetterEvent<>>& actions) {
    for (const Action& action : _buffer)
        actions->Add(action);
    actions->Add(Action(this, &ActionWrapper::InvokeEvents));
    _buffer.clear();
    _componentActions = actions;
}

void ActionWrapper::Unbind() {
    // Takes out only the scene-data call added at binding; callbacks moved from the buffer stay in
    // the event.
    if (_componentActions)
        _componentActions->Remove(Action(this, &ActionWrapper::InvokeEvents));
    _componentActions.reset();
}

} // namespace Ostrel
