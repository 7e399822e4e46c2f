/*
 * Once per frame, walks the Input's pointer changes and calls the down or up handler of a single
 * target component. Each change first updates the remembered press positions, then looks up the
 * target, then builds the event data.
 */
#include "Engine/Input/PointerEventRelay.h"

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"

#include <algorithm>

namespace engine {
namespace {

// A Behaviour can be switched off by itself, so it is asked directly; other components depend on
// their object alone.
bool IsReceiving(const Component& component) {
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component))
        return behaviour->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
}

} // namespace

PointerEventRelay::PointerEventRelay(Runtime& runtime, const Input& input)
    : input_(input) {
    pressPositions_.reserve(16);
    hook_ = runtime.AddTicker(FramePhase::Input, [this] { Relay(); });
}

// The finder's answer replaces the old target, even when it is null or inactive, and is checked
// again before use.
Component* PointerEventRelay::ResolveTarget() {
    Component* target = target_.Get();
    if ((target == nullptr || !IsReceiving(*target)) && finder_) {
        target_ = finder_();
        target = target_.Get();
    }
    return target != nullptr && IsReceiving(*target) ? target : nullptr;
}

// A press stores or overwrites the pointer's entry; a release takes it out. Finger 0 down at (10,
// 20) and up at (30, 20) gives (10, 20) for both events. A release with no stored press falls back
// to its own position.
glm::vec2 PointerEventRelay::PressPosition(int pointerId, bool down, glm::vec2 position) {
    auto found = std::find_if(pressPositions_.begin(), pressPositions_.end(),
                              [&](const auto& entry) { return entry.first == pointerId; });
    if (down) {
        if (found == pressPositions_.end())
            pressPositions_.emplace_back(pointerId, position);
        else
            found->second = position;
        return position;
    }
    if (found == pressPositions_.end())
        return position;
    const glm::vec2 pressed = found->second;
    pressPositions_.erase(found);
    return pressed;
}

void PointerEventRelay::Relay() {
    const auto changes = input_.pointerChanges();
    if (changes.empty())
        return;
    for (const PointerChange& change : changes) {
        // Done before the target check, so that a press made without a target is still known at
        // its release, and a release still clears its entry.
        const glm::vec2 pressPosition = PressPosition(change.pointerId, change.down, change.position);
        // Asked per change: a handler may destroy or disable the target.
        Component* target = ResolveTarget();
        if (target == nullptr)
            continue;
        PointerEventData data;
        data.pointerId = change.pointerId;
        data.position = change.position;
        data.pressPosition = pressPosition;
        // Undoes MousePointerId: -2 becomes 1, the right button. Touches have ids from 0 up and
        // count as the left button.
        data.button =
            change.pointerId < 0 ? static_cast<MouseButton>(-1 - change.pointerId) : MouseButton::Left;
        if (change.down) {
            if (auto* handler = dynamic_cast<IPointerDownHandler*>(target))
                handler->OnPointerDown(data);
        } else if (auto* handler = dynamic_cast<IPointerUpHandler*>(target)) {
            handler->OnPointerUp(data);
        }
    }
}

} // namespace engine
