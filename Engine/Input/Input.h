#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Input/ButtonState.h"
#include "Engine/Input/InputDevice.h"
#include "Engine/Input/InputTypes.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// A pointer going down or up in this frame: a finger (id 0 or more) or a
// mouse button (MousePointerId), at its position in pixels.
struct PointerChange {
    int pointerId = 0;
    bool down = false;
    glm::vec2 position{};
};

// The device state of one frame, in pixels with y up: touches, the mouse as
// three buttons and a position, keys, scroll, and the primary pointer (the
// left mouse button or the first finger). At the frame's input point (the
// engine's Input hook) it takes the device's buffered events and applies
// them; between two input points nothing changes. With multi-touch off, a
// finger that lands while another is down is ignored until it lifts.
class Input {
public:
    static constexpr std::string_view kLogSource = "Input";

    // Without a device the module reads from a null device.
    explicit Input(Runtime& runtime, std::shared_ptr<IInputDevice> device = nullptr);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void SetDevice(std::shared_ptr<IInputDevice> device);
    IInputDevice& device() const { return *device_; }

    // The input point: called by the engine's Input hook at the start of each
    // frame. Applies everything the device reported since the last call.
    void ApplyFrame();
    // The engine frame of the last input point.
    int frame() const { return frame_; }

    // ---- Touches: this frame's fingers, oldest first ------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    std::span<const Touch> touches() const { return touches_; }
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
    // Any finger down: held, and pressed or released this frame.
    const ButtonState& primaryTouch() const { return primaryTouch_; }
    // The oldest finger's position; the mouse position without a finger.
    glm::vec2 primaryTouchPosition() const;

    // ---- Mouse --------------------------------------------------------------
    glm::vec2 mousePosition() const { return mousePosition_; }
    const ButtonState& mouseButton(MouseButton button) const;
    bool GetMouseButton(MouseButton button) const { return mouseButton(button).held; }
    bool GetMouseButtonDown(MouseButton button) const { return mouseButton(button).pressedThisFrame(); }
    bool GetMouseButtonUp(MouseButton button) const { return mouseButton(button).releasedThisFrame(); }
    glm::vec2 mouseScrollDelta() const { return scrollDelta_; }

    // ---- Keys ---------------------------------------------------------------
    const ButtonState& key(Key key) const;
    bool GetKey(Key k) const { return key(k).held; }
    bool GetKeyDown(Key k) const { return key(k).pressedThisFrame(); }
    bool GetKeyUp(Key k) const { return key(k).releasedThisFrame(); }
    const ButtonState& anyKey() const { return anyKey_; }

    // ---- Primary pointer: the left mouse button or any finger ---------------
    const ButtonState& primaryPointer() const { return primaryPointer_; }
    bool primaryPointerHeld() const { return primaryPointer_.held; }
    bool primaryPointerDown() const { return primaryPointer_.pressedThisFrame(); }
    bool primaryPointerUp() const { return primaryPointer_.releasedThisFrame(); }
    glm::vec2 primaryPointerPosition() const;

    // Pointers that went down or up in this frame, in the order they did.
    std::span<const PointerChange> pointerChanges() const { return pointerChanges_; }

private:
    void BeginFrame();
    void Apply(const InputEvent& event);
    void ApplyTouchDown(int fingerId, glm::vec2 position);
    void ApplyTouchMove(int fingerId, glm::vec2 position);
    void ApplyTouchUp(int fingerId);
    void EndFrame();
    Touch* FindTouch(int fingerId);
    bool IsIgnored(int fingerId) const;
    bool AnyLiveTouch() const;

    Runtime& runtime_;
    std::shared_ptr<IInputDevice> device_;
    ScopedConnection hook_;
    int frame_ = 0;

    std::vector<InputEvent> events_;
    std::vector<Touch> touches_;
    std::vector<glm::vec2> startPositions_; // of touches_, at the frame's start
    std::vector<int> ignoredFingers_;
    std::vector<PointerChange> pointerChanges_;
    bool multiTouchEnabled_ = false;
    bool touchBegan_ = false;

    glm::vec2 mousePosition_{};
    glm::vec2 scrollDelta_{};
    std::array<ButtonState, kMouseButtonCount> mouseButtons_{};
    std::array<ButtonState, kKeyCount> keys_{};
    ButtonState anyKey_;
    ButtonState primaryTouch_;
    ButtonState primaryPointer_;
};

} // namespace engine
