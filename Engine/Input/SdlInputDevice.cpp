/*
 * Converts SDL events into the engine's input events and holds them until the next Poll. Feed
 * takes one SDL event at a time, scales its position to drawable pixels with y up, and queues the
 * result. Fingers get small ids that last from touch down to touch up. SetWindowSize supplies the
 * sizes used for scaling, and positions are converted when fed, so a later resize does not change
 * those already queued.
 */
#include "Engine/Input/SdlInputDevice.h"

#include <glm/common.hpp>

#include <SDL.h>
#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Keys outside the letter and digit ranges. Return and keypad enter both map to Key::Enter.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_SPACE, Key::Space},    {SDLK_RETURN, Key::Enter},     {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},  {SDLK_TAB, Key::Tab},          {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_LEFT, Key::LeftArrow}, {SDLK_RIGHT, Key::RightArrow}, {SDLK_UP, Key::UpArrow},
    {SDLK_DOWN, Key::DownArrow}, {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftCtrl}, {SDLK_RCTRL, Key::RightCtrl},  {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
};

// Letters and digits are consecutive in both SDL and Key, so an offset is enough: SDLK_c is 2 past
// SDLK_a, and 2 past Key::A is Key::C. Keys not known here give Key::None.
Key KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    for (const auto& [sdl, key] : kKeys) {
        if (sdl == code)
            return key;
    }
    return Key::None;
}

// SDL numbers the buttons left 1, middle 2, right 3; ours run left, right, middle.
bool ButtonOf(Uint8 sdlButton, MouseButton& button) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        button = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        button = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = MouseButton::Middle;
        return true;
    default:
        return false;
    }
}

} // namespace

// At least 1 in each direction, since MousePixel divides by the window size and a window can
// report 0.
void SdlInputDevice::SetWindowSize(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

// SDL gives the mouse in window units from the top left. With a window of 800x600 and a drawable
// of 1600x1200, (100, 50) becomes (200, 1100).
glm::vec2 SdlInputDevice::MousePixel(int x, int y) const {
    const glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(drawableSize_.y) - static_cast<float>(y) * scale.y};
}

// SDL touch positions are fractions of the window with y down, so only the drawable size matters:
// y 0.25 at height 1200 becomes 900.
glm::vec2 SdlInputDevice::TouchPixel(float x, float y) const {
    return {x * static_cast<float>(drawableSize_.x), (1.0f - y) * static_cast<float>(drawableSize_.y)};
}

// A finger is known by device and finger id together, as two touch devices may use the same finger
// id. Returns -1 when it is not down.
int SdlInputDevice::FindFinger(std::int64_t touchId, std::int64_t fingerId) const {
    for (const Finger& finger : fingers_) {
        if (finger.touchId == touchId && finger.fingerId == fingerId)
            return finger.id;
    }
    return -1;
}

// Takes the lowest id not in use: with 0 and 2 held, the new finger gets 1.
int SdlInputDevice::AddFinger(std::int64_t touchId, std::int64_t fingerId) {
    int id = 0;
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& finger) { return finger.id == id; }))
        ++id;
    fingers_.push_back({touchId, fingerId, id});
    return id;
}

void SdlInputDevice::Queue(InputEventType type, int id, glm::vec2 value) {
    pending_.push_back({type, id, value});
}

// The result tells whether the event is of a kind handled here, so it is true even for events that
// queue nothing.
bool SdlInputDevice::Feed(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // SDL can also report touches as mouse events. Those are skipped here and below, or one
        // finger would count as both a touch and a mouse.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            Queue(InputEventType::MouseMove, 0, MousePixel(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton button{};
        if (event.button.which == SDL_TOUCH_MOUSEID || !ButtonOf(event.button.button, button))
            return true;
        // The press lands where the button is, even if no motion came first.
        Queue(InputEventType::MouseMove, 0, MousePixel(event.button.x, event.button.y));
        Queue(event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp,
              static_cast<int>(button));
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return true;
        // A flipped wheel reports reversed values; the sign turns them back, so scrolling has one
        // direction on every setup.
        const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Queue(InputEventType::Scroll, 0, glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * sign);
        return true;
    }
    case SDL_FINGERDOWN: {
        // The reverse case: touches SDL makes up from the mouse, which already arrives through the
        // mouse events.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return true;
        // A repeated down for a finger already held keeps its id instead of adding a second entry.
        int id = FindFinger(event.tfinger.touchId, event.tfinger.fingerId);
        if (id < 0)
            id = AddFinger(event.tfinger.touchId, event.tfinger.fingerId);
        Queue(InputEventType::TouchDown, id, TouchPixel(event.tfinger.x, event.tfinger.y));
        return true;
    }
    case SDL_FINGERMOTION: {
        const int id = event.tfinger.touchId == SDL_MOUSE_TOUCHID
                           ? -1
                           : FindFinger(event.tfinger.touchId, event.tfinger.fingerId);
        // Motion of a finger whose press was not seen has no id and is dropped.
        if (id >= 0)
            Queue(InputEventType::TouchMove, id, TouchPixel(event.tfinger.x, event.tfinger.y));
        return true;
    }
    case SDL_FINGERUP: {
        const int id = event.tfinger.touchId == SDL_MOUSE_TOUCHID
                           ? -1
                           : FindFinger(event.tfinger.touchId, event.tfinger.fingerId);
        if (id < 0)
            return true;
        // The release is queued without a position, so this move carries the final one and must
        // come first.
        Queue(InputEventType::TouchMove, id, TouchPixel(event.tfinger.x, event.tfinger.y));
        Queue(InputEventType::TouchUp, id);
        // Frees the id for the next finger that touches down.
        std::erase_if(fingers_, [id](const Finger& finger) { return finger.id == id; });
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const Key key = KeyOf(event.key.keysym.sym);
        // Holding a key makes SDL send repeated downs; only the first is queued.
        if (key != Key::None && event.key.repeat == 0)
            Queue(event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp,
                  static_cast<int>(key));
        return true;
    }
    default:
        return false;
    }
}

// Adds after what is already in out, as devices may share one list, and empties the queue so that
// no event is delivered twice.
void SdlInputDevice::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

} // namespace engine
