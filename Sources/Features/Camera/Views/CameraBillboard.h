#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"

class Contexts;

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Ostrel {

// Keeps its object's front turned towards a camera: the one set in the data,
// else the main camera when injected, or one given later with SetCamera.
class CameraBillboard : public engine::Cloneable<CameraBillboard, engine::Behaviour>,
                        public engine::IInjectable {
public:
    engine::Ref<engine::Camera> camera;

    CameraBillboard() = default;
    CameraBillboard(const CameraBillboard& other);

    static void DescribeFields(engine::FieldTable<CameraBillboard>& fields);

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    // Follows `newCamera` from now on; none leaves nothing to face.
    void SetCamera(engine::Camera* newCamera);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Transform* _thisTransform = nullptr;
};

} // namespace Ostrel
