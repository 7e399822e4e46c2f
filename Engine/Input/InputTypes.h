// Values the input module reports: touches, mouse buttons, keys and the raw
// events a device hands over. Positions are screen pixels with y up.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>
#include <utility>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as reported for the current frame. A finger that
// lifts is reported once more, with phase Ended, in the frame it lifts.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{};
    glm::vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

// Pointer ids of the mouse buttons; touches use their finger id (0 or more).
constexpr int MousePointerId(MouseButton button) {
    return -1 - static_cast<int>(button);
}

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key's name in input-action text and scripts ("a", "digit1", "leftArrow").
std::string_view KeyName(Key key);
// Key::None when no key has that name.
Key KeyFromName(std::string_view name);

enum class InputEventType {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    Scroll
};

// One change a device reports. `id` is the finger id, the mouse button or the
// key (as its number); `value` the position in pixels or the scroll delta.
struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    int id = 0;
    glm::vec2 value{};
};

} // namespace engine
