#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/PointerEventData.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Input;
class Runtime;

// Stands in for a UI event system until one exists: right after the input
// point of each frame it hands every pointer that went down or up to one
// target component, through its IPointerDownHandler and IPointerUpHandler.
// The target is held weakly; while there is none (or it is gone or inactive)
// the finder is asked for one, and the changes of a frame without a target
// are dropped.
class PointerEventRelay {
public:
    using TargetFinder = std::function<Component*()>;

    // Must be made after `input`, so that its hook runs after the input point.
    PointerEventRelay(Runtime& runtime, const Input& input);
    PointerEventRelay(const PointerEventRelay&) = delete;
    PointerEventRelay& operator=(const PointerEventRelay&) = delete;

    void SetTarget(Component* target) { target_ = target; }
    void SetTargetFinder(TargetFinder finder) { finder_ = std::move(finder); }
    Component* target() const { return target_.Get(); }

    // Hands this frame's pointer changes to the target; run by the hook.
    void Relay();

private:
    Component* ResolveTarget();
    glm::vec2 PressPosition(int pointerId, bool down, glm::vec2 position);

    const Input& input_;
    Ref<Component> target_;
    TargetFinder finder_;
    std::vector<std::pair<int, glm::vec2>> pressPositions_;
    ScopedConnection hook_;
};

} // namespace engine
