/*
 * Turns the pointer's state into calls on 3D-button colliders. Inject wraps the engine's input in
 * a Pointer of four functions and passes it to Init, which also stores the contexts that
 * ChosenCamera needs for its fallback. Cast then picks the camera, sends a ray through the pointer
 * and compares the collider it finds with _lastCollider, the one state kept from pass to pass, to
 * decide between enter and exit.
 */
#include "Sources/Features/Ui/Buttons3D/Button3DRaycaster.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Buttons3D/Button3D.h"

#include <cmath>

namespace Ostrel {

void Button3DRaycaster::DescribeFields(engine::FieldTable<Button3DRaycaster>& fields) {
    fields.Add("layerMask", &Button3DRaycaster::layerMask, "The layers the ray may hit");
    fields.Add("raycastDistance", &Button3DRaycaster::raycastDistance, "Length of the ray");
    fields.Add("specificCamera", &Button3DRaycaster::specificCamera, "Empty: the main camera");
}

// The lambdas hold a plain pointer to the resolved input and read it anew on each call, so the
// input has to outlive this component.
void Button3DRaycaster::Inject(engine::InjectContext& context) {
    const engine::Input* input = &context.Resolve<engine::Input>();
    Init(context.Resolve<Contexts>(), Pointer{[input] { return input->primaryPointerPosition(); },
                                              [input] { return input->primaryPointerHeld(); },
                                              [input] { return input->primaryPointerDown(); },
                                              [input] { return input->primaryPointerUp(); }});
}

void Button3DRaycaster::Init(Contexts& contexts, Pointer pointer) {
    _contexts = &contexts;
    _pointer = std::move(pointer);
    _lastCollider = nullptr;
}

// A set specificCamera wins. Without one the main camera of the meta context is used, and null
// comes back before Init or while there is no main camera.
engine::Camera* Button3DRaycaster::ChosenCamera() const {
    if (engine::Camera* camera = specificCamera.Get())
        return camera;
    if (_contexts == nullptr || !_contexts->meta().hasMainCamera())
        return nullptr;
    return _contexts->meta().mainCamera().value.Get();
}

void Button3DRaycaster::Cast() {
    engine::Camera* camera = ChosenCamera();
    if (camera == nullptr || !_pointer.position || !camera->isActiveAndEnabled())
        return;
    if (std::fabs(camera->rect.x - camera->rect.width) < kMinViewportSpan)
        return;
    const engine::Ray ray = camera->ScreenPointToRay(_pointer.position());
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(runtime());
    // Outside a run the world is not stepped: buttons spawned since the last
    // step (a map's, when it loads) are only seen once it is brought up to date.
    world.SyncTransforms();
    // Only this one hit is looked at. If its object carries no Button3DCollider, the pass counts
    // as pointing at no button.
    const auto hit = world.Raycast(ray.origin, ray.direction, raycastDistance, layerMask.value);
    engine::Transform* transform = hit ? hit->transform.Get() : nullptr;
    Button3DCollider* collider =
        transform != nullptr ? transform->gameObject().GetComponent<Button3DCollider>() : nullptr;
    // Leaving all buttons sends one exit: the cleared _lastCollider keeps later empty passes
    // silent.
    if (collider == nullptr) {
        if (Button3DCollider* last = _lastCollider.Get())
            last->OnExit();
        _lastCollider = nullptr;
        return;
    }
    // While the pointer stays on the same collider, neither enter nor exit is sent.
    if (collider != _lastCollider.Get()) {
        // The new collider's enter runs before the old one's exit.
        collider->OnEnter();
        if (Button3DCollider* last = _lastCollider.Get())
            last->OnExit();
    }
    _lastCollider = engine::Ref<Button3DCollider>(*collider);
    // The three checks are independent, so one pass can send drag, press and release together, in
    // that order.
    if (_pointer.held && _pointer.held())
        collider->OnDrag();
    if (_pointer.down && _pointer.down())
        collider->OnPress();
    if (_pointer.up && _pointer.up())
        collider->OnRelease();
}

} // namespace Ostrel
