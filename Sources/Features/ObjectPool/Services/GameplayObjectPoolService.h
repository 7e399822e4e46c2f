#pragma once

#include "Sources/Features/ObjectPool/Services/ObjectPoolService.h"

namespace Ostrel {

// The pool of objects that belong to a level. A spawned object's entity is
// flagged Poolable, so the end-of-step sweep returns it here instead of destroying it.
// Idle objects wait at the top level of the registered pool scene (else the active scene).
class GameplayObjectPoolService final : public ObjectPoolService {
public:
    using ObjectPoolService::ObjectPoolService;

protected:
    void OnSpawn(engine::GameObject& instance) override;
    engine::Transform* GetDefaultParent() override { return nullptr; }
    engine::SceneId GetPoolDefaultScene() override;
};

} // namespace Ostrel
