/*
 * Publishes a scene object in the meta context as the gameplay pool's root, together with the
 * scene it belongs to, and takes it back on destruction.
 */
#include "Sources/Features/ObjectPool/Views/GameplayObjectPoolRootScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void GameplayObjectPoolRootScene::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void GameplayObjectPoolRootScene::Init(Contexts& contexts) {
    _contexts = &contexts;
    _contexts->meta().ReplaceGameplayObjectPoolRoot(engine::Ref<engine::GameObject>(&gameObject()),
                                                    gameObject().scene());
}

void GameplayObjectPoolRootScene::OnDestroy() {
    // The contexts are null when the object is destroyed before it was injected; then nothing was
    // registered.
    if (_contexts == nullptr || !_contexts->meta().hasGameplayObjectPoolRoot())
        return;
    // Compares handles because a newer root may already hold the slot.
    if (_contexts->meta().gameplayObjectPoolRoot().root.handle() == gameObject().handle())
        _contexts->meta().RemoveGameplayObjectPoolRoot();
}

} // namespace Ostrel
