#pragma once

#include "Engine/Input/InputDevice.h"

#include <vector>

namespace engine {

// A device driven by code: tests and the runner's input scripts queue
// touches, mouse and key changes, and the input module picks them up at the
// next frame's input point, in the order queued.
class VirtualInputDevice final : public IInputDevice {
public:
    VirtualInputDevice();

    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId);
    // Lifts the finger at a last position.
    void TouchUp(int fingerId, glm::vec2 position);

    void MouseMove(glm::vec2 position);
    void MouseDown(MouseButton button);
    void MouseUp(MouseButton button);

    void KeyDown(Key key);
    void KeyUp(Key key);

    void Scroll(glm::vec2 delta);

    std::size_t pendingCount() const { return pending_.size(); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    void Queue(InputEventType type, int id, glm::vec2 value = {});

    std::vector<InputEvent> pending_;
};

} // namespace engine
