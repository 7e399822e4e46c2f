#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

struct InputConfig;

// Turns a free joystick's reference point about the steering finger by this
// frame's orbit angle, so that the joystick's directions stay those of the
// view while the player orbits the camera.
class CameraManualOrbitalRotationJoystickFixSystem final : public ecs::IExecuteSystem,
                                                           public engine::IInjectable {
public:
    explicit CameraManualOrbitalRotationJoystickFixSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig);

    void Execute() override;

private:
    Contexts& _contexts;
    InputConfig* _inputConfig = nullptr;
};

} // namespace Ostrel
