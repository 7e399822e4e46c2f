/*
 * Turns a secondary touch into an orbit rotation, once per Execute. Outside gameplay the component
 * is removed; in gameplay it is written on each run, with zero when there is no usable movement.
 * The value is the movement of one step and not a running total, so readers have to take it in the
 * same frame.
 */
#include "Sources/Features/Camera/Systems/CameraManualOrbitalRotationSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/GameStateUtils.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Input/GestureMath.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

CameraManualOrbitalRotationSystem::CameraManualOrbitalRotationSystem(Contexts& contexts)
    : _contexts(contexts) {}

void CameraManualOrbitalRotationSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<InputConfig>());
}

void CameraManualOrbitalRotationSystem::Init(InputConfig& inputConfig) {
    _inputConfig = &inputConfig;
}

void CameraManualOrbitalRotationSystem::Execute() {
    if (_inputConfig == nullptr || !_inputConfig->useCameraManualOrbitalRotation)
        return;
    GameContext& game = _contexts.game();
    if (!GameStateUtils::IsInGameplay(_contexts.meta())) {
        if (game.hasCameraManualOrbitalRotation())
            game.RemoveCameraManualOrbitalRotation();
        return;
    }
    // Starts at zero so that a finger that is lifted, or has a single sample, ends the orbit
    // instead of repeating the last rotation.
    glm::vec2 rotation(0.0f);
    for (InputEntity* touch :
         ContextsExtensions::GetEntitiesWithTouchType(_contexts.input(), TouchType::Secondary)) {
        // Only the first one counts.
        if (touch->hasTouchInternalData()) {
            const TouchInternalData& data = *touch->touchInternalData().value;
            // A movement needs two samples; index 0 is the newer one, so the difference points the
            // way the finger went.
            if (data.inputQueue.size() > 1) {
                const glm::vec2 moved = data.inputQueue[0].position - data.inputQueue[1].position;
                // With a sensitivity of 0.5 the scale is 50, so a ratio of 0.5 becomes 25 degrees.
                const float scale = _inputConfig->cameraManualOrbitalRotationSensitivity * kDegreesPerInch;
                rotation =
                    glm::vec2(GestureMath::Ratio(moved.x, data.dpi), GestureMath::Ratio(moved.y, data.dpi)) *
                    scale;
            }
        }
        // Stops even if the first touch had no data, so a second finger never takes over.
        break;
    }
    if (game.hasCameraManualOrbitalRotation())
        game.cameraManualOrbitalRotation().value = rotation; // in place: no change event
    else
        game.ReplaceCameraManualOrbitalRotation(rotation);
}

} // namespace Ostrel
