#pragma once

class Contexts;

namespace Ostrel {

class SceneObjectEntity;

// A processor of the scene-object bridge: attaches a feature's components to the
// object's game entity when it is created and takes them away before it goes.
class ISceneObjectEntity {
public:
    virtual ~ISceneObjectEntity() = default;
    virtual void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) = 0;
    virtual void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) = 0;
};

} // namespace Ostrel
