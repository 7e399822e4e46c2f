/*
 * Drives the three step lists from the engine's callbacks. Injection hands the lists and services
 * to Init, which starts the clock, prepares the lists and subscribes to context resets; Update
 * then runs the input, fixed and variable steps against the shared FrameTimer. Within a step the
 * UpdateService listeners are called first, then the list executes and cleans up, so systems see
 * what those listeners changed. OnDestroy drops the subscriptions and tears the lists down.
 */
#include "Sources/Core/UpdateLoops/GameController.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/EcsEvents/EventSystemBase.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/SystemLists.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"

namespace Ostrel {

// A copy is a fresh controller: the lists and services are given by injection.
GameController::GameController(const GameController& other)
    : Cloneable(other) {}

void GameController::Inject(engine::InjectContext& context) {
    auto input = context.ResolveShared<InputStepSystems>();
    auto fixed = context.ResolveShared<FixedStepSystems>();
    auto variable = context.ResolveShared<VariableStepSystems>();
    // Init takes plain references and stores raw pointers, so these shared pointers are what keep
    // the lists valid until OnDestroy has torn them down.
    _keepInput = input;
    _keepFixed = fixed;
    _keepVariable = variable;
    Init(*input, *fixed, *variable, context.Resolve<FrameTimer>(), context.container(),
         context.Resolve<ContextService>(), context.Resolve<UpdateService>());
}

void GameController::Init(InjectableFeature& inputStepSystems, InjectableFeature& fixedStepSystems,
                          InjectableFeature& variableStepSystems, FrameTimer& frameTimer,
                          engine::DiContainer& container, ContextService& contextService,
                          UpdateService& updateService) {
    _frameTimer = &frameTimer;
    // Started before the lists are prepared, so systems that read the clock while initialising
    // find its counters at zero and its scale taken from the engine.
    _frameTimer->Start();
    InitCoreSystems(inputStepSystems, fixedStepSystems, variableStepSystems, container);
    // A listener that throws is reported to the engine's log; the event features run in the variable step.
    ecs::SetEventSystemsLog(variableStepSystems, &runtime().log());
    _beforeResetConnection = contextService.onBeforeContextReset.Connect(
        [this](ecs::ContextBase&) { DeactivateReactiveSystems(); });
    _resetDoneConnection =
        contextService.onContextResetDone.Connect([this](ecs::ContextBase&) { ActivateReactiveSystems(); });
    // Set last because Update and LateUpdate test this pointer: if preparing the lists throws, it
    // stays null and no frame runs them. IsInitialized tests the timer instead, which is already
    // set by then.
    _updateService = &updateService;
}

void GameController::InitCoreSystems(InjectableFeature& inputStepSystems, InjectableFeature& fixedStepSystems,
                                     InjectableFeature& variableStepSystems, engine::DiContainer& container) {
    // Each list is injected and initialised before the next is touched, so input systems have
    // initialised before fixed or variable ones are injected.
    _inputStepSystems = &inputStepSystems;
    _inputStepSystems->InjectSelfAndChildren(container);
    _inputStepSystems->InitializeOnceInjected(container);

    _fixedStepSystems = &fixedStepSystems;
    _fixedStepSystems->InjectSelfAndChildren(container);
    _fixedStepSystems->InitializeOnceInjected(container);

    _variableStepSystems = &variableStepSystems;
    _variableStepSystems->InjectSelfAndChildren(container);
    _variableStepSystems->InitializeOnceInjected(container);
}

void GameController::Update() {
    if (_updateService == nullptr)
        return; // not injected (yet): nothing to run
    _frameTimer->Update(runtime().time().unscaledDeltaTime());
    InputStepUpdate();
    // With a fixed step of 0.02 and an empty accumulator, a frame of 0.05 runs two steps and
    // leaves about 0.01 for the next frame; a frame of 0.01 runs none. The clock's clamp bounds
    // the loop: a maximum delta of 1/3 allows at most 17 steps.
    while (_frameTimer->Step())
        FixedStepUpdate();
    VariableStepUpdate();
}

void GameController::LateUpdate() {
    if (_updateService == nullptr)
        return;
    _updateService->InvokeLateUpdate(_frameTimer->UnscaledDeltaTime() * _frameTimer->TimeScale());
}

void GameController::InputStepUpdate() {
    _updateService->InvokeInputUpdate(_frameTimer->UnscaledDeltaTime() * _frameTimer->TimeScale());
    _inputStepSystems->Execute();
    _inputStepSystems->Cleanup();
}

void GameController::FixedStepUpdate() {
    _updateService->InvokeSimulationStepUpdate(_frameTimer->FixedStep() * _frameTimer->TimeScale());
    _fixedStepSystems->Execute();
    _fixedStepSystems->Cleanup();
    // Read again: a time-scale change made inside this step reaches the late listeners.
    _updateService->InvokeLateSimulationStepUpdate(_frameTimer->FixedStep() * _frameTimer->TimeScale());
}

void GameController::VariableStepUpdate() {
    _updateService->InvokeUpdate(_frameTimer->UnscaledDeltaTime() * _frameTimer->TimeScale());
    _variableStepSystems->Execute();
    _variableStepSystems->Cleanup();
}

void GameController::DeactivateReactiveSystems() {
    for (InjectableFeature* list : {_inputStepSystems, _variableStepSystems, _fixedStepSystems}) {
        if (list != nullptr)
            list->DeactivateReactiveSystems();
    }
}

void GameController::ActivateReactiveSystems() {
    for (InjectableFeature* list : {_inputStepSystems, _variableStepSystems, _fixedStepSystems}) {
        if (list != nullptr)
            list->ActivateReactiveSystems();
    }
}

void GameController::OnDestroy() {
    // Disconnected first, so a context reset raised during teardown cannot reactivate the lists.
    // The null checks below cover a controller destroyed before it was injected.
    _beforeResetConnection.Disconnect();
    _resetDoneConnection.Disconnect();
    for (InjectableFeature* list : {_inputStepSystems, _fixedStepSystems, _variableStepSystems}) {
        if (list != nullptr)
            list->TearDown();
    }
}

} // namespace Ostrel
