/*
 * Runs a callback once after a delay, on a routine started on the live Timer. The Task and the
 * routine share one State, through which the routine takes the callback and reports completion.
 * Abort works on the routine handle and the Task's own flags.
 */
#include "_OstrelCommon/Scripts/Util/Timer.h"

#include "Engine/Core/Log.h"
#include "_OstrelCommon/Scripts/Utils/UnboundLog.h"

namespace Ostrel::Common {
namespace {

template <typename State>
void RunCallback(State& state) {
    // Moved out first, so the captures are released when this returns, even while a Task still
    // holds the state.
    auto callback = std::move(state.callback);
    state.callback = nullptr;
    if (callback) {
        callback(); // a throw fails the routine, which the engine logs
    }
    state.isDone = true;
}

} // namespace

Timer::Task::Task(float delay, std::function<void()> callback, bool timeScaleIndependent)
    : _delay(delay)
    , _timeScaleIndependent(timeScaleIndependent) {
    _state->callback = std::move(callback);
    Timer* timer = Timer::Instance();
    if (timer == nullptr) {
        UnboundLog().Error(kLogSource, "no Timer is in a loaded scene; the delayed call will not run");
        return;
    }
    engine::Runtime& runtime = timer->runtime();
    // Everything comes in as parameters, which the coroutine frame keeps; captures would live in
    // the closure, gone once the constructor returns. The copied shared pointer keeps the state
    // valid if the Task is destroyed first.
    auto run = [](engine::Runtime& engineRuntime, std::shared_ptr<State> state, float seconds,
                  bool realTime) -> engine::Task<> {
        // Either wait is checked once per frame by the scheduler, from the
        // next frame on, so the call never runs inside the request.
        if (realTime) {
            co_await engineRuntime.WaitForRealSeconds(seconds);
        } else {
            co_await engineRuntime.WaitForSeconds(seconds);
        }
        RunCallback(*state);
    };
    _routine = timer->StartRoutine(run(runtime, _state, _delay, _timeScaleIndependent));
    _started = true;
}

bool Timer::Task::Abort() {
    if (_state->isDone || !_started || _aborted) {
        return false;
    }
    _aborted = true;
    Timer::AbortCoroutine(_routine);
    return true;
}

std::shared_ptr<Timer::Task> Timer::InvokeDelayed(float delay, std::function<void()> callback,
                                                  bool timeScaleIndependent) {
    return std::make_shared<Task>(delay, std::move(callback), timeScaleIndependent);
}

void Timer::AbortCoroutine(engine::Routine& routine) {
    if (HasInstance()) {
        routine.Stop();
    }
}

} // namespace Ostrel::Common
