#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

struct InputConfig;

// During Gameplay (with the option on) turns the movement of the first
// Secondary touch between its two newest samples into this frame's orbit,
// kept in the game's CameraManualOrbitalRotation; in any other state it
// removes that component.
class CameraManualOrbitalRotationSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    // Inches of finger movement to degrees, on top of the sensitivity.
    static constexpr float kDegreesPerInch = 100.0f;

    explicit CameraManualOrbitalRotationSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig);

    void Execute() override;

private:
    Contexts& _contexts;
    InputConfig* _inputConfig = nullptr;
};

} // namespace Ostrel
