#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Features/SmartReferences/SmartReference.h"

#include <memory>

class GameEntity;

namespace Ostrel {

// Names its object's game entity by a smart reference: when the entity is
// created it gets SmartReference with the asset, found through the entity index.
// A second live entity with the same asset is the entity index's error.
class SmartReferenceWrapper : public engine::Cloneable<SmartReferenceWrapper, engine::Behaviour>,
                              public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;

    GameEntity* gameEntity() const { return _gameEntity; }
    bool HasGameEntity() const { return _gameEntity != nullptr; }

    std::shared_ptr<SmartReference> smartReference;

private:
    GameEntity* _gameEntity = nullptr;
};

} // namespace Ostrel
