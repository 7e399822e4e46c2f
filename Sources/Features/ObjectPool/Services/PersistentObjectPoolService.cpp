/*
 * Gives the shared pool a waiting place that follows the container, with the active scene as the
 * fallback.
 */
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"

#include "Engine/Core/Runtime.h"
#include "Sources/Features/ObjectPool/Views/PersistentObjectPoolContainer.h"

namespace Ostrel {

void PersistentObjectPoolService::Init(PersistentObjectPoolContainer& persistentObjectPoolContainer) {
    _defaultParent = engine::Ref<engine::GameObject>(&persistentObjectPoolContainer.gameObject());
}

// Resolved on each call: before Init, or once the container's object is gone, this gives null and
// the base class uses the scene instead.
engine::Transform* PersistentObjectPoolService::GetDefaultParent() {
    engine::GameObject* parent = _defaultParent.Get();
    return parent != nullptr ? &parent->transform() : nullptr;
}

engine::SceneId PersistentObjectPoolService::GetPoolDefaultScene() {
    return _runtime.activeScene();
}

} // namespace Ostrel
