#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

#include <memory>

class GameEntity;
class UiEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

// Names its object's entity (game or ui) by a smart reference: when the entity
// is created it gets SmartReference with the asset, found through the entity index.
// A second live entity with the same asset is the entity index's error.
class SmartReferenceWrapper : public engine::Cloneable<SmartReferenceWrapper, engine::Behaviour>,
                              public ISceneObjectEntity,
                              public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;

    GameEntity* gameEntity() const { return _gameEntity; }
    bool HasGameEntity() const { return _gameEntity != nullptr; }
    UiEntity* uiEntity() const { return _uiEntity; }
    bool HasUiEntity() const { return _uiEntity != nullptr; }

    static void DescribeFields(engine::FieldTable<SmartReferenceWrapper>& fields);

    std::shared_ptr<SmartReference> smartReference;

private:
    GameEntity* _gameEntity = nullptr;
    UiEntity* _uiEntity = nullptr;
};

} // namespace Ostrel
