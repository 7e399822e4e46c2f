/*
 * Plays an input script against the running game, with one cursor that walks the steps in order.
 * Each frame has two halves: BeforeFrame updates the fingers already down and presses the pointer
 * steps that are due, then AfterFrame runs the due console, expectation and quit steps. The caller
 * must keep that order, because BeforeFrame records the time by which both halves judge what is
 * due. A step of the other half stops the cursor, so later steps cannot overtake it. Once a step
 * has failed or a quit has run, both halves return false.
 */
#include "App/ScriptPlayer.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/UiModule.h"
#include "Engine/Ui/UiPointerDriver.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateNames.h"

#include <algorithm>
#include <optional>

namespace ostrel_app {
namespace {

// Steps due within this much of the present run now (frame times add up in floats).
constexpr double kTimeSlack = 1e-6;

// Picks the half of the frame for a step: these kinds put a finger down and run before it, all
// others after it.
bool IsPointerStep(const ScriptStep& step) {
    switch (step.kind) {
    case ScriptStep::Kind::Tap:
    case ScriptStep::Kind::Hold:
    case ScriptStep::Kind::Swipe:
    case ScriptStep::Kind::TapObject:
    case ScriptStep::Kind::Click:
        return true;
    default:
        return false;
    }
}

} // namespace

// The source is part of the stored line, so an expectation can match on "source: message" as well
// as on the message alone.
void LogTextRecorder::Write(const engine::LogRecord& record) {
    lines_.push_back(record.source + ": " + record.message);
}

bool LogTextRecorder::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

ScriptPlayer::ScriptPlayer(InputScript script, Ostrel::GameHost& host, engine::VirtualInputDevice& device,
                           std::shared_ptr<LogTextRecorder> log)
    : script_(std::move(script))
    , host_(host)
    , device_(device)
    , log_(std::move(log)) {}

// Line of the first step not yet started, or 0 when none is left. A step that failed is already
// behind the cursor, so this is not its line.
int ScriptPlayer::pendingLine() const {
    return next_ < script_.steps.size() ? script_.steps[next_].line : 0;
}

bool ScriptPlayer::RunDue(bool pointerSteps) {
    while (next_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[next_];
        // With a tap, a log expectation and a second tap all due at once, the first tap runs
        // before the frame, the expectation after it, and the second tap before the next frame.
        if (step.time > frameStart_ + kTimeSlack || IsPointerStep(step) != pointerSteps)
            break;
        ++next_;
        Run(step);
        if (failed() || quit_)
            return false;
    }
    return true;
}

bool ScriptPlayer::BeforeFrame(double now) {
    if (failed() || quit_)
        return false;
    frameStart_ = now;
    // Moving comes before pressing, so a finger put down in this frame is not lifted until a later
    // one. Even a press of zero duration is therefore down for a frame.
    MovePointers(now);
    return RunDue(true);
}

bool ScriptPlayer::AfterFrame() {
    if (failed() || quit_)
        return false;
    return RunDue(false);
}

void ScriptPlayer::Fail(const ScriptStep& step, const std::string& problem) {
    failure_ = script_.file + ":" + std::to_string(step.line) + ": " + problem;
}

// Gives the lowest id that is neither down nor lifted in this frame. If finger 0 was just lifted,
// a new press gets 1, so one id does not go up and down again within the same frame.
int ScriptPlayer::FreeFinger() const {
    int finger = 0;
    auto taken = [this](int id) {
        return std::any_of(pointers_.begin(), pointers_.end(),
                           [id](const Pointer& p) { return p.finger == id; }) ||
               std::find(liftedThisFrame_.begin(), liftedThisFrame_.end(), id) != liftedThisFrame_.end();
    };
    while (taken(finger))
        ++finger;
    return finger;
}

void ScriptPlayer::Press(const ScriptStep& step, glm::vec2 from, glm::vec2 to) {
    // Times count from the script, not from the frame that runs the step: a press at 1.00 lasting
    // 0.5 ends at 1.50 even if it starts in a frame at 1.01.
    Pointer pointer{FreeFinger(), step.time, step.time + step.duration, from, to};
    device_.TouchDown(pointer.finger, from);
    pointers_.push_back(pointer);
}

void ScriptPlayer::MovePointers(double now) {
    liftedThisFrame_.clear();
    for (const Pointer& pointer : pointers_) {
        if (now + kTimeSlack >= pointer.end) {
            // Lifts at the exact target, whether or not a frame fell on the end time.
            device_.TouchUp(pointer.finger, pointer.to);
            liftedThisFrame_.push_back(pointer.finger);
        } else if (pointer.from != pointer.to) {
            const double span = pointer.end - pointer.start;
            // A swipe from x 100 to 300 between 1.0 and 2.0 seconds has t = 0.25 at 1.25, which
            // puts the finger at x 150.
            const float t = span > 0.0 ? static_cast<float>((now - pointer.start) / span) : 1.0f;
            device_.TouchMove(pointer.finger,
                              pointer.from + (pointer.to - pointer.from) * std::clamp(t, 0.0f, 1.0f));
        }
    }
    // Must use the same test as the loop above, so that exactly the lifted fingers are forgotten.
    // Erasing inside that loop would break its iteration.
    std::erase_if(pointers_, [now](const Pointer& pointer) { return now + kTimeSlack >= pointer.end; });
}

// Aims at the object's transform position, not at its visible bounds. On false the step has
// already been failed and point is not set.
bool ScriptPlayer::ProjectObject(const ScriptStep& step, glm::vec2& point) {
    engine::Runtime& runtime = host_.runtime();
    engine::GameObject* object = runtime.Find(step.text);
    if (object == nullptr) {
        Fail(step, "tap-object: no active object is named '" + step.text + "'");
        return false;
    }
    const engine::Camera* camera = engine::Camera::main(runtime);
    if (camera == nullptr) {
        Fail(step,
             "tap-object: there is no main camera (an enabled camera tagged MainCamera) to aim through");
        return false;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(object->transform().position());
    if (screen.z <= 0.0f) {
        Fail(step, "tap-object: '" + step.text + "' is behind the main camera");
        return false;
    }
    point = {screen.x, screen.y};
    return true;
}

// Looks the object up by path, where ProjectObject uses a name, and likewise fails the step itself
// before returning false.
bool ScriptPlayer::LocateUiElement(const ScriptStep& step, glm::vec2& point) {
    engine::Runtime& runtime = host_.runtime();
    const engine::GameObject* object = engine::FindObjectByPath(runtime, step.text);
    if (object == nullptr) {
        Fail(step, "click: no object has the path '" + step.text + "'");
        return false;
    }
    const std::optional<glm::vec2> screen =
        engine::UiPointerDriver::ScreenPointOf(engine::UiModule::Of(runtime), *object);
    if (!screen) {
        Fail(step, "click: '" + step.text +
                       "' is not on screen (it must be active, with a rectangle, under an active canvas)");
        return false;
    }
    point = *screen;
    return true;
}

void ScriptPlayer::Run(const ScriptStep& step) {
    engine::Log& log = host_.runtime().log();
    switch (step.kind) {
    case ScriptStep::Kind::Tap:
    case ScriptStep::Kind::Hold: {
        const glm::vec2 at(step.numbers[0], step.numbers[1]);
        Press(step, at, at);
        return;
    }
    case ScriptStep::Kind::Swipe:
        Press(step, {step.numbers[0], step.numbers[1]}, {step.numbers[2], step.numbers[3]});
        return;
    case ScriptStep::Kind::TapObject:
    case ScriptStep::Kind::Click: {
        const bool click = step.kind == ScriptStep::Kind::Click;
        glm::vec2 point;
        // The point is worked out once, at the press; the finger does not follow an object that
        // moves afterwards.
        if (click ? LocateUiElement(step, point) : ProjectObject(step, point)) {
            log.Info(kLogSource, "{} {} at ({:.1f}, {:.1f})", click ? "click" : "tap-object", step.text,
                     point.x, point.y);
            Press(step, point, point);
        }
        return;
    }
    case ScriptStep::Kind::Console: {
        // Goes straight to the console rather than through RunRunnerConsoleLine, so the runner's
        // own "help" handling does not apply to script lines.
        const engine::ConsoleResult result = host_.console().Execute(step.text);
        if (!result.ok) {
            Fail(step, "console " + step.text + ": " + result.error);
            return;
        }
        log.Info(kLogSource, "console: {}{}{}", step.text, result.output.empty() ? "" : " -> ",
                 result.output);
        return;
    }
    case ScriptStep::Kind::ExpectState: {
        MetaContext& meta = host_.contexts().meta();
        // Before any game state exists the comparison uses "None", which a script can therefore
        // expect.
        const std::string_view state =
            meta.hasGameState() ? Ostrel::ToString(meta.gameState().current) : std::string_view("None");
        if (state != step.text)
            Fail(step, "expected the game state " + step.text + ", found " + std::string(state));
        return;
    }
    case ScriptStep::Kind::ExpectLog:
        // Does not wait: it searches what has been recorded up to now and fails at once, so the
        // script must time the step late enough. Having no recorder fails it too.
        if (!log_ || !log_->Contains(step.text))
            Fail(step, "expected a log line containing '" + step.text + "', found none so far");
        return;
    case ScriptStep::Kind::Quit:
        // RunDue checks this flag right after the step, so later steps do not run even if they are
        // due at the same time.
        quit_ = true;
        return;
    }
}

} // namespace ostrel_app
