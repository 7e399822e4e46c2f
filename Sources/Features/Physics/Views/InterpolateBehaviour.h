#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Core/UpdateLoops/UpdateListeners.h"
#include "Sources/Features/Physics/PhysicsTypes.h"

#include <memory>
#include <string_view>

namespace Ostrel {

class FrameTimer;
class UpdateService;

// The physics interpolation for an object without an entity: each fixed step
// starts from the pose the step before ended with, and each frame shows the
// pose the elapsed fraction of a step of the way from the one before.
class InterpolateBehaviour : public engine::Cloneable<InterpolateBehaviour, engine::Behaviour>,
                             public ISimulationStepListener,
                             public ILateSimulationStepListener,
                             public IUpdateListener,
                             public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "InterpolateBehaviour";

    InterpolateBehaviour() = default;
    // A copy is injected on its own.
    InterpolateBehaviour(const InterpolateBehaviour& other)
        : Cloneable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer, UpdateService& updateService);

    void OnSimulationStep(float step) override;
    void OnLateSimulationStep(float step) override;
    void OnUpdate(float dt) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PhysicsSnapshot TakeSnapshot() const;

    FrameTimer* _frameTimer = nullptr;
    UpdateService* _updateService = nullptr;
    std::shared_ptr<UpdateService> _keepUpdateService;
    engine::ScopedConnection _onSimulationStep;
    engine::ScopedConnection _onUpdate;
    engine::ScopedConnection _onLateSimulationStep;
    PhysicsSnapshot _prevState;
    PhysicsSnapshot _currState;
    engine::Ref<engine::Transform> _transform;
    bool _registered = false;
};

} // namespace Ostrel
