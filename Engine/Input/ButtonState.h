#pragma once

namespace engine {

// One button's state over a frame: held at the frame's start and now, and
// whether it went down or up during the frame. A press and release inside one
// frame reads as both pressed and released this frame.
struct ButtonState {
    bool heldAtStart = false;
    bool held = false;
    bool down = false;
    bool up = false;

    bool pressedThisFrame() const { return !heldAtStart && down; }
    bool releasedThisFrame() const { return (heldAtStart || down) && !held; }

    void BeginFrame() {
        heldAtStart = held;
        down = false;
        up = false;
    }
    // Pressing a held button or releasing a free one changes nothing.
    void Press() {
        if (!held) {
            held = true;
            down = true;
        }
    }
    void Release() {
        if (held) {
            held = false;
            up = true;
        }
    }
};

} // namespace engine
