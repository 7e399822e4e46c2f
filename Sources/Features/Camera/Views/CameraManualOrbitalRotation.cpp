/*
 * Passes the horizontal part of the player's orbit from the game context to the OrbitBody on the
 * same object. Init finds that component and keeps the contexts; LateUpdate does the copying.
 */
#include "Sources/Features/Camera/Views/CameraManualOrbitalRotation.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/VirtualCamera.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Input/Configs/InputConfig.h"

namespace Ostrel {

// Takes over none of this class's own members, so a clone has to go through Init itself.
CameraManualOrbitalRotation::CameraManualOrbitalRotation(const CameraManualOrbitalRotation& other)
    : Cloneable(other)
    , IInjectable(other) {}

void CameraManualOrbitalRotation::Inject(engine::InjectContext& context) {
    Init(context.Resolve<InputConfig>(), context.Resolve<Contexts>());
}

void CameraManualOrbitalRotation::Init(InputConfig& inputConfig, Contexts& contexts) {
    _inputConfig = &inputConfig;
    _contexts = &contexts;
    _vCam = gameObject().GetComponent<engine::VirtualCamera>();
    _orbitalTransposer = gameObject().GetComponent<engine::OrbitBody>();
}

void CameraManualOrbitalRotation::LateUpdate() {
    if (_contexts == nullptr)
        return;
    GameContext& game = _contexts->game();
    engine::OrbitBody* orbit = _orbitalTransposer.Get();
    // Assigns rather than adds: a rotation of 25 followed by 0 sets the axis to 25 and then 0.
    // Without the component the axis is left untouched.
    if (orbit != nullptr && game.hasCameraManualOrbitalRotation())
        orbit->horizontalAxisValue = game.cameraManualOrbitalRotation().value.x;
}

} // namespace Ostrel
