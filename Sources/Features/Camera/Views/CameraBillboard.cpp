/*
 * Turns an object to face a camera. Init picks the camera and SetCamera stores it with a Ref to
 * its transform, which LateUpdate then follows. Awake supplies the object's own transform, and
 * until both are present LateUpdate does nothing.
 */
#include "Sources/Features/Camera/Views/CameraBillboard.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

// Copies only the chosen camera; the clone gets its two transforms from its own Awake and Init.
CameraBillboard::CameraBillboard(const CameraBillboard& other)
    : Cloneable(other)
    , IInjectable(other)
    , camera(other.camera) {}

void CameraBillboard::DescribeFields(engine::FieldTable<CameraBillboard>& fields) {
    fields.Add("camera", &CameraBillboard::camera);
}

void CameraBillboard::Awake() {
    _thisTransform = &transform();
}

void CameraBillboard::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void CameraBillboard::Init(Contexts& contexts) {
    if (engine::Camera* own = camera.Get()) {
        SetCamera(own);
        return;
    }
    MetaContext& meta = contexts.meta();
    // The main camera is looked up once, here. If there is none yet, the object keeps its rotation
    // until SetCamera is called.
    SetCamera(meta.hasMainCamera() ? meta.mainCamera().value.Get() : nullptr);
}

void CameraBillboard::SetCamera(engine::Camera* newCamera) {
    camera = newCamera;
    _cameraTransform = newCamera != nullptr
                           ? engine::Ref<engine::Transform>(newCamera->gameObject(), &newCamera->transform())
                           : engine::Ref<engine::Transform>();
}

void CameraBillboard::LateUpdate() {
    // Fetched anew on each call, since the Ref can become empty while this view lives on.
    engine::Transform* target = _cameraTransform.Get();
    if (target == nullptr || _thisTransform == nullptr)
        return;
    _thisTransform->LookAt(*target);
    // Looking at the camera turns the back towards it; half a turn shows the front.
    _thisTransform->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), 180.0f, engine::Space::Self);
}

} // namespace Ostrel
