#pragma once

#include "App/InputScript.h"
#include "Engine/Core/Log.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class VirtualInputDevice;
}

namespace Ostrel {
class GameHost;
}

namespace ostrel_app {

// Keeps the text of every log record, for `expect log`.
class LogTextRecorder final : public engine::LogSink {
public:
    void Write(const engine::LogRecord& record) override;
    bool Contains(std::string_view text) const;

private:
    std::vector<std::string> lines_;
};

// Plays an input script against a running game. The runner calls BeforeFrame
// before each frame and AfterFrame after it. Pointer steps (tap, hold, swipe,
// tap-object) due by the time the game has reached start before the frame, so
// their pointers reach the game at that frame's input point; the other steps
// (console, expect, quit) due by then run after that frame, so they see what
// the input of the same moment did. Steps keep their order: one that waits
// for the end of a frame holds back those after it.
// Pointers are fingers of the virtual device (the lowest free finger id); a
// swipe moves its finger in a straight line, once per frame.
class ScriptPlayer {
public:
    static constexpr std::string_view kLogSource = "script";

    ScriptPlayer(InputScript script, Ostrel::GameHost& host, engine::VirtualInputDevice& device,
                 std::shared_ptr<LogTextRecorder> log);

    // Starts the pointer steps due at `now` (seconds of run time). Returns
    // false once the script asked to quit or a step failed.
    bool BeforeFrame(double now);
    // Runs the other steps due at the time the frame began at.
    bool AfterFrame();

    bool failed() const { return !failure_.empty(); }
    // "file:line: what went wrong".
    const std::string& failure() const { return failure_; }
    bool quit() const { return quit_; }
    // The first step that did not run, or 0 when all did.
    int pendingLine() const;

private:
    struct Pointer {
        int finger = 0;
        double start = 0.0;
        double end = 0.0;
        glm::vec2 from{};
        glm::vec2 to{};
    };

    // Runs the due steps of one sort, in order, up to the first of the other sort.
    bool RunDue(bool pointerSteps);
    void Run(const ScriptStep& step);
    void Press(const ScriptStep& step, glm::vec2 from, glm::vec2 to);
    bool ProjectObject(const ScriptStep& step, glm::vec2& point);
    bool LocateUiElement(const ScriptStep& step, glm::vec2& point);
    void MovePointers(double now);
    int FreeFinger() const;
    void Fail(const ScriptStep& step, const std::string& problem);

    InputScript script_;
    Ostrel::GameHost& host_;
    engine::VirtualInputDevice& device_;
    std::shared_ptr<LogTextRecorder> log_;
    std::size_t next_ = 0;
    double frameStart_ = 0.0;
    std::vector<Pointer> pointers_;
    // Lifted in this frame: not put down again before the next, which the
    // game would read as a press and release in one frame.
    std::vector<int> liftedThisFrame_;
    std::string failure_;
    bool quit_ = false;
};

} // namespace ostrel_app
