/*
 * Runs the game's start-up as a coroutine that awaits one step after another and records its
 * progress in a state value. Injection must come before Start, because it supplies the operations
 * and the scene manager that the sequence uses. Errors thrown by the steps travel up to Run, which
 * logs them and stops. At the end the signal is raised, at once or after a delay, and the object
 * destroys itself.
 */
#include "Sources/Core/BootStrapper.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/BootOperations.h"

#include <exception>
#include <memory>
#include <stdexcept>

namespace Ostrel {

engine::Signal<>& BootStrapper::BootDone() {
    // The signal is created on the first call and shared by the whole program, so listeners can
    // connect before a bootstrapper exists and it outlives the one that raises it.
    static engine::Signal<> bootDone;
    return bootDone;
}

void BootStrapper::DescribeFields(engine::FieldTable<BootStrapper>& fields) {
    fields.Add("minLoadingTime", &BootStrapper::minLoadingTime);
    fields.Add("bootContext", &BootStrapper::bootContext);
    fields.Add("coreScene", &BootStrapper::coreScene);
    fields.Add("additionalScenesToLoad", &BootStrapper::additionalScenesToLoad);
}

void BootStrapper::Inject(engine::InjectContext& context) {
    _preBootOperations = context.ResolveAll<IPreBootOperation>();
    _bootOperations = context.ResolveAll<IBootOperation>();
    _scenes = &context.Resolve<engine::SceneManager>();
}

void BootStrapper::Start() {
    runtime().time().SetTargetFrameRate(60);
    runtime().log().Info(kLogSource, "start-up begins");
    runtime().StartRoutine(*this, Run());
}

engine::Task<> BootStrapper::Run() {
    try {
        // The check sits inside the try block so that missing injection is logged and ends in
        // Stopped like other failures.
        if (_scenes == nullptr)
            throw std::runtime_error("the bootstrapper was not injected (no scene manager)");
        _state = State::PreBoot;
        co_await InvokePreBootOperations();
        _state = State::BootContainer;
        // This load is not awaited, unlike those in LoadScenes: the boot container has to be there
        // before the next scenes start loading.
        _scenes->LoadScene(bootContext);
        _state = State::LoadingScenes;
        co_await LoadScenes();
        SetCoreSceneActive();
        runtime().log().Info(kLogSource, "start-up scenes loaded");
        _state = State::BootOperations;
        co_await InvokeBootOperations();
        _state = State::WaitingForMinimumTime;
        InvokeDelayedBootDone();
    } catch (const std::exception& error) {
        _state = State::Stopped;
        runtime().log().Error(kLogSource, "start-up stopped: {}", error.what());
    }
}

engine::Task<> BootStrapper::InvokePreBootOperations() {
    // Operations run strictly in turn, each finishing before the next begins; one that throws
    // keeps the rest from running.
    for (IPreBootOperation* operation : _preBootOperations)
        co_await operation->Invoke();
}

engine::Task<> BootStrapper::LoadScenes() {
    co_await LoadScene(coreScene);
    for (const std::string& name : additionalScenesToLoad)
        co_await LoadScene(name);
}

engine::Task<> BootStrapper::LoadScene(const std::string& name) {
    try {
        co_await _scenes->LoadSceneAsync(name);
    } catch (const engine::TaskFailedError& error) {
        // The error is thrown again with the scene's name added, since Run logs only the message
        // and could not tell which load failed.
        throw std::runtime_error("loading the scene \"" + name + "\" failed: " + error.what());
    }
}

void BootStrapper::SetCoreSceneActive() {
    // A refusal becomes an exception so that the boot operations never run with another scene
    // active.
    if (!_scenes->SetActiveScene(coreScene))
        throw std::runtime_error("the core scene \"" + coreScene + "\" could not be made active");
}

engine::Task<> BootStrapper::InvokeBootOperations() {
    for (IBootOperation* operation : _bootOperations)
        co_await operation->Invoke();
}

void BootStrapper::InvokeDelayedBootDone() {
    // Time already spent counts towards the minimum: with 3 s required and 1.2 s on the clock the
    // signal waits 1.8 s more, while at 3.5 s the rest is negative and it is raised at once.
    const float rest = minLoadingTime - static_cast<float>(runtime().time().time());
    if (rest <= 0.0f) {
        InvokeBootDone();
        return;
    }
    runtime().Invoke(*this, rest, [this] { InvokeBootDone(); });
}

void BootStrapper::InvokeBootDone() {
    runtime().log().Info(kLogSource, "start-up done at {:.2f} s of game time", runtime().time().time());
    // Handlers run before the object is destroyed, and they still see the state from before Done.
    BootDone().Emit();
    _state = State::Done;
    runtime().Destroy(gameObject());
}

} // namespace Ostrel
