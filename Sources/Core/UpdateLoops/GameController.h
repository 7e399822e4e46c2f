#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"

#include <memory>

namespace engine {
class DiContainer;
}

namespace Ostrel {

class ContextService;
class FrameTimer;
class InjectableFeature;
class UpdateService;

// Runs the whole simulation from one scene component: each frame it advances
// the game clock, runs the input step, as many fixed steps as the clock holds
// and one variable step; its late callback runs the late-update listeners. It
// runs after every other script of the frame.
//
// Nothing here catches: a throw from a listener or a system ends this frame's
// callback, the engine logs it, and the next frame runs as usual.
class GameController : public engine::Cloneable<GameController, engine::Behaviour>,
                       public engine::IInjectable {
public:
    GameController() = default;
    GameController(const GameController& other);

    // Resolves the lists and services from the core container and calls Init.
    void Inject(engine::InjectContext& context) override;

    // The injection method: starts the clock, injects and initialises the three
    // lists (input, fixed, variable) and hooks the reactive systems to context resets.
    void Init(InjectableFeature& inputStepSystems, InjectableFeature& fixedStepSystems,
              InjectableFeature& variableStepSystems, FrameTimer& frameTimer, engine::DiContainer& container,
              ContextService& contextService, UpdateService& updateService);
    void InitCoreSystems(InjectableFeature& inputStepSystems, InjectableFeature& fixedStepSystems,
                         InjectableFeature& variableStepSystems, engine::DiContainer& container);

    void InputStepUpdate();
    void FixedStepUpdate();
    void VariableStepUpdate();

    // Handlers of the context-reset events: every reactive system of the input,
    // variable and fixed lists, in that order, nested groups included.
    void DeactivateReactiveSystems();
    void ActivateReactiveSystems();

    bool IsInitialized() const { return _frameTimer != nullptr; }

    // After every other script: 20000.
    int ExecutionOrder() const override { return engine::kExecutionOrderGameController; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    InjectableFeature* _inputStepSystems = nullptr;
    InjectableFeature* _fixedStepSystems = nullptr;
    InjectableFeature* _variableStepSystems = nullptr;
    FrameTimer* _frameTimer = nullptr;
    UpdateService* _updateService = nullptr;
    // Keeps the lists alive for as long as the controller can tear them down.
    std::shared_ptr<void> _keepInput, _keepFixed, _keepVariable;
    engine::ScopedConnection _beforeResetConnection;
    engine::ScopedConnection _resetDoneConnection;
};

} // namespace Ostrel
