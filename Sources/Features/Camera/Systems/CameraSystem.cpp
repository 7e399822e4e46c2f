/*
 * Groups the two camera orbit systems into one feature, in the order they depend on each other.
 */
#include "Sources/Features/Camera/Systems/CameraSystem.h"

#include "Sources/Features/Camera/Systems/CameraManualOrbitalRotationJoystickFixSystem.h"
#include "Sources/Features/Camera/Systems/CameraManualOrbitalRotationSystem.h"

#include <memory>

namespace Ostrel {

CameraSystem::CameraSystem(Contexts& contexts)
    : InjectableFeature("CameraSystem") {
    Add(std::make_unique<CameraManualOrbitalRotationSystem>(contexts));
    // Added second because it reads the rotation that the first system writes; the other way round
    // it would turn the joystick by the previous frame's angle.
    Add(std::make_unique<CameraManualOrbitalRotationJoystickFixSystem>(contexts));
}

} // namespace Ostrel
