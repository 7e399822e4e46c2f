// The plain processors that give a scene object's entity its physics components.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

#include <string_view>

namespace Ostrel {

class FrameTimer;

// RigidBody with the body on the object itself (not a child), and the
// components that mirror it, stamped with the simulation time.
class AddRigidBodyComponent final : public ISceneObjectEntity, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer) { _frameTimer = &frameTimer; }
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}

private:
    FrameTimer* _frameTimer = nullptr;
};

// The mirrored components of a body from the object's transform, at rest.
class AddTransformSubComponents final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

class AddPositionComponent final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

// Collider with the first collider on the object or below it, searching only
// active objects. Without one nothing is added (the entity index on Collider
// takes no empty handle) and the object is named in the log.
class AddColliderComponent final : public ISceneObjectEntity {
public:
    static constexpr std::string_view kLogSource = "AddColliderComponent";
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

class AddInterpolatedComponent final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

class AddNotSimulatedComponent final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

} // namespace Ostrel
