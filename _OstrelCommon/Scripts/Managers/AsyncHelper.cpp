/*
 * Starts a batch of routines and folds their success reports into a single callback. The checks on
 * the scene instance and the count come first, so a refused call creates no state and starts no
 * routine. The routines share one state object, which lives as long as some copy of the completion
 * callback does.
 */
#include "_OstrelCommon/Scripts/Managers/AsyncHelper.h"

#include "Engine/Core/Log.h"

namespace Ostrel::Common {

AsyncHelper* AsyncHelper::StartingInstance(std::size_t count, const char* operation) {
    AsyncHelper* helper = Instance();
    if (helper == nullptr) {
        UnboundLog().Error(kLogSource, "{}: no AsyncHelper is in a loaded scene; nothing is started",
                           operation);
        return nullptr;
    }
    if (count == 0) {
        helper->runtime().log().Warning(
            kLogSource, "{} was given nothing to run; its finished callback will never be called", operation);
        return nullptr;
    }
    return helper;
}

bool AsyncHelper::Series(const std::vector<AsyncFunction>& functions, std::function<void(bool)> finished) {
    AsyncHelper* helper = StartingInstance(functions.size(), "Series");
    if (helper == nullptr) {
        return false;
    }
    struct State {
        std::size_t waitingFor = 0;
        bool finishedCalled = false;
        std::function<void(bool)> finished;
    };
    // The count is complete before the first routine starts, so an early report cannot bring it to
    // 0 while others are still to be started.
    auto state = std::make_shared<State>(State{functions.size(), false, std::move(finished)});
    const auto done = [state](bool success) {
        --state->waitingFor;
        if (state->finishedCalled) {
            return;
        }
        // The flag is set before the callback runs, so a report made from inside it cannot call it
        // again.
        if (!success) {
            state->finishedCalled = true;
            state->finished(false);
        } else if (state->waitingFor == 0) {
            state->finishedCalled = true;
            state->finished(true);
        }
    };
    for (const auto& function : functions) {
        helper->StartRoutine(Held(function, done));
    }
    return true;
}

} // namespace Ostrel::Common
