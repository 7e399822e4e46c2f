#pragma once

#include "Engine/Input/InputDevice.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

// The desktop window's input: the window hands each SDL event here as it
// pumps its queue, and the input module polls what they became at the
// frame's input point. Mouse buttons are pointers -1, -2, -3; touches get
// small finger ids (0, 1, ... in contact order, the lowest free one first)
// in place of SDL's 64-bit ones. The touches SDL makes up from the mouse and
// the mouse events it makes up from touches are dropped, so one press counts
// once. Positions become drawable pixels with y up.
class SdlInputDevice final : public IInputDevice {
public:
    // The window's size in its own coordinates and in drawable pixels; mouse
    // positions are scaled from the first to the second.
    void SetWindowSize(glm::ivec2 windowSize, glm::ivec2 drawableSize);

    // Returns whether the event was input (queued or deliberately dropped).
    bool Feed(const SDL_Event& event);

    std::size_t pendingCount() const { return pending_.size(); }
    std::size_t fingersDown() const { return fingers_.size(); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    struct Finger {
        std::int64_t touchId = 0;
        std::int64_t fingerId = 0;
        int id = 0;
    };

    glm::vec2 MousePixel(int x, int y) const;
    glm::vec2 TouchPixel(float x, float y) const;
    // The small id of a finger already down, or -1.
    int FindFinger(std::int64_t touchId, std::int64_t fingerId) const;
    int AddFinger(std::int64_t touchId, std::int64_t fingerId);
    void Queue(InputEventType type, int id, glm::vec2 value = {});

    glm::ivec2 windowSize_{1, 1};
    glm::ivec2 drawableSize_{1, 1};
    std::vector<Finger> fingers_;
    std::vector<InputEvent> pending_;
};

} // namespace engine
