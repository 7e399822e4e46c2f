/*
 * Turns calls made by code into input events, appending each to one list that Poll then hands over
 * whole and empties.
 */
#include "Engine/Input/VirtualInputDevice.h"

namespace engine {

VirtualInputDevice::VirtualInputDevice() {
    pending_.reserve(32);
}

void VirtualInputDevice::Queue(InputEventType type, int id, glm::vec2 value) {
    pending_.push_back({type, id, value});
}

void VirtualInputDevice::TouchDown(int fingerId, glm::vec2 position) {
    Queue(InputEventType::TouchDown, fingerId, position);
}

void VirtualInputDevice::TouchMove(int fingerId, glm::vec2 position) {
    Queue(InputEventType::TouchMove, fingerId, position);
}

void VirtualInputDevice::TouchUp(int fingerId) {
    Queue(InputEventType::TouchUp, fingerId);
}

// The position goes out as a move just before the lift, since the lift is queued without one:
// TouchUp(3, p) becomes TouchMove 3 at p, then TouchUp 3.
void VirtualInputDevice::TouchUp(int fingerId, glm::vec2 position) {
    TouchMove(fingerId, position);
    TouchUp(fingerId);
}

void VirtualInputDevice::MouseMove(glm::vec2 position) {
    Queue(InputEventType::MouseMove, 0, position);
}

void VirtualInputDevice::MouseDown(MouseButton button) {
    Queue(InputEventType::MouseDown, static_cast<int>(button));
}

void VirtualInputDevice::MouseUp(MouseButton button) {
    Queue(InputEventType::MouseUp, static_cast<int>(button));
}

void VirtualInputDevice::KeyDown(Key key) {
    Queue(InputEventType::KeyDown, static_cast<int>(key));
}

void VirtualInputDevice::KeyUp(Key key) {
    Queue(InputEventType::KeyUp, static_cast<int>(key));
}

void VirtualInputDevice::Scroll(glm::vec2 delta) {
    Queue(InputEventType::Scroll, 0, delta);
}

void VirtualInputDevice::Poll(std::vector<InputEvent>& out) {
    // Appends, so events the caller already holds in `out` stay ahead of these. Clearing
    // `pending_` afterwards is what keeps an event from being delivered twice.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

} // namespace engine
