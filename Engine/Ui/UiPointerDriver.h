#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace engine {

class GameObject;
class Runtime;
class UiModule;
class VirtualInputDevice;

// Drives the user interface through the scripted input device, for tests
// and input scripts: each call queues device events that the next frame's
// input point applies, so the event system sees them as it sees a player.
// Points are screen pixels (y up); an object stands for the centre of its
// rectangle on screen.
class UiPointerDriver {
public:
    UiPointerDriver(UiModule& module, VirtualInputDevice& device, int finger = 0)
        : module_(module)
        , device_(device)
        , finger_(finger) {}

    void Press(glm::vec2 point);
    void MoveTo(glm::vec2 point);
    void Release();
    void Release(glm::vec2 point);
    // A press and a release at the point in one frame.
    void Click(glm::vec2 point);

    // The same on an object; false (and nothing queued) when it is not on screen.
    bool Press(const GameObject& object);
    bool Click(const GameObject& object);

    // The centre of the object's rectangle on screen, for an active object
    // with a rectangle under an active canvas.
    static std::optional<glm::vec2> ScreenPointOf(UiModule& module, const GameObject& object);

private:
    UiModule& module_;
    VirtualInputDevice& device_;
    int finger_;
    bool down_ = false;
    glm::vec2 position_{0.0f};
};

// A scene object by its path of names from a top-level object of any loaded
// scene ("MainCanvas/TitleScreen/PlayButton"), active ones first; null when
// none has that path.
GameObject* FindObjectByPath(Runtime& runtime, std::string_view path);

} // namespace engine
