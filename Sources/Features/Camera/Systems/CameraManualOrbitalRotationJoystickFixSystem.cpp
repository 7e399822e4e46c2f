/*
 * Rotates the joystick's reference point around the finger by the orbit's horizontal angle.
 * Execute reads the rotation from the game context and edits the joystick's internal data in the
 * input context in place. It acts only when the option is on, the joystick is in Free mode and in
 * use, and the camera is being orbited.
 */
#include "Sources/Features/Camera/Systems/CameraManualOrbitalRotationJoystickFixSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Input/Configs/InputConfig.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Ostrel {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kZeroSquared = 1e-10f;

} // namespace

CameraManualOrbitalRotationJoystickFixSystem::CameraManualOrbitalRotationJoystickFixSystem(Contexts& contexts)
    : _contexts(contexts) {}

void CameraManualOrbitalRotationJoystickFixSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<InputConfig>());
}

void CameraManualOrbitalRotationJoystickFixSystem::Init(InputConfig& inputConfig) {
    _inputConfig = &inputConfig;
}

void CameraManualOrbitalRotationJoystickFixSystem::Execute() {
    if (_inputConfig == nullptr || !_inputConfig->alignJoystickWithCameraManualOrbitalRotation ||
        _inputConfig->joystick.detectionMode != Joystick::DetectionMode::Free)
        return;
    GameContext& game = _contexts.game();
    InputContext& input = _contexts.input();
    if (!game.hasCameraManualOrbitalRotation() || !input.hasJoystick())
        return;
    const glm::vec2 rotation = game.cameraManualOrbitalRotation().value;
    JoystickInternalData* joystick = input.joystick().internalData.get();
    // Compares squared length, so 1e-10 stands for a length of 0.00001. A purely vertical orbit
    // passes this test but turns the point by 0 degrees.
    if (glm::dot(rotation, rotation) < kZeroSquared || joystick == nullptr || !joystick->inUse)
        return;
    const float angle = rotation.x * kDegreesToRadians;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const glm::vec2 finger = joystick->currentPosition;
    const glm::vec2 offset = joystick->referencePosition - finger;
    // Only the direction changes, not the distance. With rotation.x at 90, a finger at (10, 0) and
    // a reference at (0, 0), the offset (-10, 0) becomes (0, -10) and the reference moves to (10,
    // -10), still 10 away.
    joystick->referencePosition =
        finger + glm::vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
}

} // namespace Ostrel
