#pragma once

#include "Engine/Core/Routine.h"
#include "_OstrelCommon/Scripts/Managers/Manager.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ostrel::Common {

// Calls a callback after a delay in scaled game time (standing still at time
// scale 0) or in real time, on a routine of the scene's Timer; a delayed call
// can be aborted. The callback runs in a later frame than the call that
// asked for it, never inside it.
class Timer final : public engine::Cloneable<Timer, Manager<Timer>> {
public:
    static constexpr std::string_view kLogSource = "Timer";

    // One delayed call.
    class Task {
    public:
        // Starts at once on the scene's Timer; without one, an error is
        // logged and nothing will run.
        Task(float delay, std::function<void()> callback, bool timeScaleIndependent);
        Task(const Task&) = delete;
        Task& operator=(const Task&) = delete;

        // True when the call was pending and is now stopped; false once the
        // callback has run, when nothing was started, and for a second abort.
        bool Abort();
        bool isDone() const { return _state->isDone; }
        bool isRunning() const { return _routine.IsRunning(); }

    private:
        struct State {
            std::function<void()> callback;
            bool isDone = false;
        };

        std::shared_ptr<State> _state = std::make_shared<State>();
        float _delay;
        bool _timeScaleIndependent;
        engine::Routine _routine;
        bool _started = false;
        bool _aborted = false;
    };

    static std::shared_ptr<Task> InvokeDelayed(float delay, std::function<void()> callback,
                                               bool timeScaleIndependent);
    // Stops the routine when the scene's Timer is live; otherwise nothing.
    static void AbortCoroutine(engine::Routine& routine);
};

} // namespace Ostrel::Common
