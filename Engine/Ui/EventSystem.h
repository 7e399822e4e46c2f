#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Ui/RaycastResult.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

template <typename T>
class FieldTable;
class Input;
class UiModule;

// Turns the input module's device state into pointer events on the user
// interface, at the frame's input point (after the input module has applied
// the frame, and after the layout pass).
//
// Per pointer (fingers, and the mouse buttons as pointers -1, -2, -3 at the
// mouse position): the top-most graphic under it is its target. Every event
// goes to the nearest object with a handler up the target's parents, and
// there to each handler component of that object. Down goes to the target;
// up goes to the object that took the down, wherever the pointer is; a click
// follows the up in the same dispatch when the pointer is released over the
// object that took the down and no drag began. A drag begins once the
// pointer has moved `dragThreshold` pixels with a drag handler under the
// press; it ends the chance of a click, and when the drag handler is not the
// object that took the down, that object gets its up at once. Enter and
// exit go to every object along the parents, per pointer: exits deepest
// first, enters outermost first; a finger enters at its press and exits
// after its release. Wheel scrolls go to the nearest scroll handler under
// the mouse. Handlers may destroy or disable objects; nothing destroyed is
// called.
class EventSystem : public Cloneable<EventSystem, Behaviour>, public IInjectable {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;
    // Presses on the same object closer together than this count up the click count.
    static constexpr float kMultiClickTime = 0.3f;

    float dragThreshold = kDefaultDragThreshold;

    EventSystem() = default;
    // A copy starts without input, pointers or a frame hook of its own.
    EventSystem(const EventSystem& other)
        : Cloneable(other)
        , dragThreshold(other.dragThreshold) {}

    // The first enabled event system of the engine, or null.
    static EventSystem* current(Runtime& runtime);

    void Inject(InjectContext& context) override;
    void SetInput(const Input* input) { input_ = input; }

    // The object the pointer is over (its top-most graphic), and whether it is
    // over any user interface.
    GameObject* PointerTarget(int pointerId) const;
    bool IsPointerOverGameObject(int pointerId) const { return PointerTarget(pointerId) != nullptr; }
    // Hits at a screen point, top first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results);

    // Runs one dispatch from the input module's state; the frame hook calls it.
    void Process();

    static void DescribeFields(FieldTable<EventSystem>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        int id = 0;
        PointerEventData data;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<GameObject> target;               // top-most object under the pointer
        std::vector<Ref<GameObject>> hovered; // target and its parents, target first
        Ref<GameObject> pressTarget;          // took the down (or the click handler under it)
        Ref<GameObject> dragTarget;
        Ref<GameObject> lastClickTarget;
        double lastClickTime = -1.0;
    };

    Pointer& PointerFor(int id);
    GameObject* TopHit(glm::vec2 position);
    void Press(Pointer& pointer, glm::vec2 position);
    void Move(Pointer& pointer, glm::vec2 position);
    void Release(Pointer& pointer, glm::vec2 position);
    void Hover(Pointer& pointer, GameObject* target);
    void ForgetPointer(int id);

    const Input* input_ = nullptr;
    UiModule* module_ = nullptr;
    Connection hook_; // bound to this behaviour
    std::vector<Pointer> pointers_;
    std::vector<RaycastResult> hits_; // reused by every hit test
    bool mouseSeen_ = false;
};

} // namespace engine
