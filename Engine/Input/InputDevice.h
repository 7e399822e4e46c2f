#pragma once

#include "Engine/Input/InputTypes.h"

#include <vector>

namespace engine {

// Where input comes from: a window's event queue, a script, or nothing. The
// input module asks once per frame, at the frame's input point, for the events
// that arrived since it last asked, in the order they arrived.
class IInputDevice {
public:
    virtual ~IInputDevice() = default;
    // Appends the pending events to `out` and forgets them.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// A device that never reports anything: the headless default.
class NullInputDevice final : public IInputDevice {
public:
    void Poll(std::vector<InputEvent>& /*out*/) override {}
};

} // namespace engine
