/*
 * Publishes an object's camera and transform to the meta context once both conditions hold: the
 * contexts are known and the object is active. Injection and enabling can come in either order,
 * and both lead to Publish.
 */
#include "Sources/Features/Camera/Views/MainCameraBehaviour.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/Camera.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

// A copy publishes its own camera once injected.
MainCameraBehaviour::MainCameraBehaviour(const MainCameraBehaviour& other)
    : Cloneable(other)
    , IInjectable(other) {}

void MainCameraBehaviour::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void MainCameraBehaviour::Init(Contexts& contexts) {
    _contexts = &contexts;
    // An inactive object stays silent here; its later OnEnable publishes instead.
    if (gameObject().activeInHierarchy())
        Publish();
}

void MainCameraBehaviour::OnEnable() {
    // Enabled before injection there is no context to write to, so Init does the publishing.
    if (_contexts != nullptr)
        Publish();
}

void MainCameraBehaviour::Publish() {
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr)
        runtime().log().Warning(kLogSource, "object {} has no camera; the main camera reads as none",
                                gameObject().name());
    // This runs after the warning too, so an empty camera reference replaces the previous main
    // camera.
    _contexts->meta().ReplaceMainCamera(engine::Ref<engine::Camera>(camera),
                                        engine::Ref<engine::Transform>(gameObject(), &transform()));
}

} // namespace Ostrel
