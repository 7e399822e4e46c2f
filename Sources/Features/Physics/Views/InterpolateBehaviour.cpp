/*
 * Smooths the displayed motion of one object between fixed steps, keeping its two latest poses
 * itself. In a step, OnSimulationStep restores the true pose and OnLateSimulationStep records the
 * new one; between steps, OnUpdate shows a blend of the two. Injection has to come before
 * enabling, because OnEnable is where the three listeners are registered.
 */
#include "Sources/Features/Physics/Views/InterpolateBehaviour.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Features/Physics/Utils/PoseInterpolation.h"

namespace Ostrel {

void InterpolateBehaviour::Inject(engine::InjectContext& context) {
    _keepUpdateService = context.ResolveShared<UpdateService>();
    Init(context.Resolve<FrameTimer>(), *_keepUpdateService);
}

void InterpolateBehaviour::Init(FrameTimer& frameTimer, UpdateService& updateService) {
    _frameTimer = &frameTimer;
    _updateService = &updateService;
}

void InterpolateBehaviour::Awake() {
    _transform = engine::Ref<engine::Transform>(*this, &transform());
}

void InterpolateBehaviour::OnEnable() {
    if (_frameTimer == nullptr || _updateService == nullptr) {
        runtime().log().Error(kLogSource,
                              "\"{}\" was enabled before it was injected; it does not interpolate",
                              gameObject().name());
        return;
    }
    _onSimulationStep = _updateService->Add(static_cast<ISimulationStepListener*>(this));
    _onUpdate = _updateService->Add(static_cast<IUpdateListener*>(this));
    _onLateSimulationStep = _updateService->Add(static_cast<ILateSimulationStepListener*>(this));
    _registered = true;
    // Both states start at the present pose, so the first frames do not blend from a default pose
    // or from one left over from an earlier enabling.
    _prevState = TakeSnapshot();
    _currState = _prevState;
}

void InterpolateBehaviour::OnDisable() {
    // Nothing was registered if OnEnable gave up for want of injection.
    if (!_registered)
        return;
    // Assigning an empty handle ends the registration the old one held.
    _onSimulationStep = {};
    _onUpdate = {};
    _onLateSimulationStep = {};
    _registered = false;
}

PhysicsSnapshot InterpolateBehaviour::TakeSnapshot() const {
    const engine::Transform& own = transform();
    return PhysicsSnapshot{_frameTimer->SimulationTime(), own.position(), own.rotation()};
}

// OnUpdate leaves an in-between pose in the transform. Without this reset, the step would start
// from it and the late snapshot would record the error.
void InterpolateBehaviour::OnSimulationStep(float /*step*/) {
    if (engine::Transform* own = _transform.Get())
        own->SetPositionAndRotation(_currState.position, _currState.rotation);
}

void InterpolateBehaviour::OnLateSimulationStep(float /*step*/) {
    // The shift must come before the new snapshot, or the older pose would be lost.
    _prevState = _currState;
    _currState = TakeSnapshot();
}

void InterpolateBehaviour::OnUpdate(float /*dt*/) {
    if (engine::Transform* own = _transform.Get())
        ShowInterpolatedPose(*own, _prevState, _currState, _frameTimer->Interpolation());
}

} // namespace Ostrel
