/*
 * Runs the quit as a coroutine: Quit makes a task, keeps a copy in _running and hands it to the
 * runtime. The sequence raises the event, works through the operations and ends at the platform's
 * quit. _running is what the destructor walks to cancel sequences that have not finished.
 */
#include "Sources/Features/Application/ApplicationService.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Device/Application.h"
#include "Sources/Features/Application/IQuitOperation.h"

#include <algorithm>
#include <exception>

namespace Ostrel {

ApplicationService::ApplicationService(Contexts& contexts, std::vector<IQuitOperation*> quitOperations,
                                       engine::Application& application, engine::Runtime& runtime)
    : _contexts(contexts)
    , _quitOperations(std::move(quitOperations))
    , _application(application)
    , _runtime(runtime) {}

ApplicationService::~ApplicationService() {
    // A sequence still waiting for an operation must not resume into a gone service.
    for (engine::Task<>& task : _running)
        if (task.IsPending())
            task.state()->Cancel();
}

void ApplicationService::Quit() {
    // Finished tasks are dropped here, at the next call, not when they end.
    std::erase_if(_running, [](const engine::Task<>& task) { return !task.IsPending(); });
    engine::Task<> sequence = QuitSequence();
    _running.push_back(sequence);
    _runtime.StartTask(sequence, std::string(kLogSource));
}

engine::Task<> ApplicationService::QuitSequence() {
    try {
        BeforeQuit.Invoke();
    } catch (const std::exception& error) {
        _runtime.log().Error(kLogSource, "a BeforeQuit callback threw: {}", error.what());
    } catch (...) {
        _runtime.log().Error(kLogSource, "a BeforeQuit callback threw a non-standard exception");
    }
    for (IQuitOperation* operation : _quitOperations) {
        // The try sits inside the loop, so a failure ends one operation and not the walk: with A,
        // B and C where B throws, C is still awaited.
        try {
            co_await operation->Invoke();
        } catch (const std::exception& error) {
            _runtime.log().Error(kLogSource, "a quit operation failed: {}", error.what());
        }
    }
    _application.Quit();
}

} // namespace Ostrel
