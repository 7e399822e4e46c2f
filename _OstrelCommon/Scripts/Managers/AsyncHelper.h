#pragma once

#include "Engine/Core/Task.h"
#include "_OstrelCommon/Scripts/Managers/Manager.h"
#include "_OstrelCommon/Scripts/Utils/UnboundLog.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Ostrel::Common {

// Starts a set of frame-stepped routines at once, on the scene's AsyncHelper,
// and reports when they have all finished. Each routine is handed a
// completion callback that it must call exactly once. Despite its name,
// Series runs the routines side by side.
class AsyncHelper final : public engine::Cloneable<AsyncHelper, Manager<AsyncHelper>> {
public:
    static constexpr std::string_view kLogSource = "AsyncHelper";

    using AsyncFunction = std::function<engine::Task<>(std::function<void(bool)> done)>;
    template <typename TArg, typename TResult>
    using AsyncFunctionOf = std::function<engine::Task<>(std::function<void(TResult)> done, TArg argument)>;

    // `finished` is told once: false at the first reported failure (later
    // reports are ignored), or true when every routine reported success. An
    // empty list starts nothing and `finished` is never told, which is warned
    // about. Without an AsyncHelper in a loaded scene nothing is started and
    // an error is logged. Returns whether the routines were started.
    static bool Series(const std::vector<AsyncFunction>& functions, std::function<void(bool)> finished);

    // Each function is called with the default TArg; `finished` receives the
    // results in the order they were reported.
    template <typename TArg, typename TResult>
    static bool Series(const std::vector<AsyncFunctionOf<TArg, TResult>>& functions,
                       std::function<void(std::vector<TResult>)> finished);

    // The one function for each argument, in order; results as above.
    template <typename TArg, typename TResult>
    static bool ForEach(std::vector<TArg> arguments, AsyncFunctionOf<TArg, TResult> function,
                        std::function<void(std::vector<TResult>)> finished);

private:
    // The instance to start on, or null (logged) when the call cannot start.
    static AsyncHelper* StartingInstance(std::size_t count, const char* operation);

    // Runs the function's routine while holding the function: a coroutine
    // lambda's captures live in the lambda, which must outlive the routine.
    template <typename TFunction, typename... TArgs>
    static engine::Task<> Held(TFunction function, TArgs... arguments) {
        co_await function(std::move(arguments)...);
    }

    template <typename TResult>
    struct Results {
        std::size_t waitingFor = 0;
        std::vector<TResult> results;
        std::function<void(std::vector<TResult>)> finished;
    };
    template <typename TResult>
    static std::function<void(TResult)> ResultCallback(std::shared_ptr<Results<TResult>> state) {
        return [state](TResult value) {
            --state->waitingFor;
            state->results.push_back(std::move(value));
            if (state->waitingFor == 0) {
                state->finished(state->results);
            }
        };
    }
};

template <typename TArg, typename TResult>
bool AsyncHelper::Series(const std::vector<AsyncFunctionOf<TArg, TResult>>& functions,
                         std::function<void(std::vector<TResult>)> finished) {
    AsyncHelper* helper = StartingInstance(functions.size(), "Series");
    if (helper == nullptr) {
        return false;
    }
    auto state =
        std::make_shared<Results<TResult>>(Results<TResult>{functions.size(), {}, std::move(finished)});
    const auto done = ResultCallback(state);
    for (const auto& function : functions) {
        helper->StartRoutine(Held(function, done, TArg{}));
    }
    return true;
}

template <typename TArg, typename TResult>
bool AsyncHelper::ForEach(std::vector<TArg> arguments, AsyncFunctionOf<TArg, TResult> function,
                          std::function<void(std::vector<TResult>)> finished) {
    AsyncHelper* helper = StartingInstance(arguments.size(), "ForEach");
    if (helper == nullptr) {
        return false;
    }
    auto state =
        std::make_shared<Results<TResult>>(Results<TResult>{arguments.size(), {}, std::move(finished)});
    const auto done = ResultCallback(state);
    for (auto& argument : arguments) {
        helper->StartRoutine(Held(function, done, std::move(argument)));
    }
    return true;
}

} // namespace Ostrel::Common
