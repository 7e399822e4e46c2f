#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"

class Contexts;

namespace engine {
class OrbitBody;
class VirtualCamera;
} // namespace engine

namespace Ostrel {

struct InputConfig;

// Hands the player's orbit of this frame to the orbit body of the virtual
// camera on its object: each late update, while the game context has a
// CameraManualOrbitalRotation, its x becomes the body's horizontal axis value.
class CameraManualOrbitalRotation : public engine::Cloneable<CameraManualOrbitalRotation, engine::Behaviour>,
                                    public engine::IInjectable {
public:
    CameraManualOrbitalRotation() = default;
    CameraManualOrbitalRotation(const CameraManualOrbitalRotation& other);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig, Contexts& contexts);

protected:
    void LateUpdate() override;

private:
    Contexts* _contexts = nullptr;
    InputConfig* _inputConfig = nullptr;
    engine::Ref<engine::VirtualCamera> _vCam;
    engine::Ref<engine::OrbitBody> _orbitalTransposer;
};

} // namespace Ostrel
