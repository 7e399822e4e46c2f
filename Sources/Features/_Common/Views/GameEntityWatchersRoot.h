#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Utils/Interfaces/IWatcher.h"

#include <vector>

class GameEntity;

namespace Ostrel {

// Hands its object's game entity to the watchers on the object and its
// active descendants when the entity is created, and tells them to stop
// when it goes. Watchers are held weakly: one destroyed meanwhile is skipped.
class GameEntityWatchersRoot : public engine::Cloneable<GameEntityWatchersRoot, engine::Behaviour>,
                               public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;

private:
    std::vector<engine::Ref<IWatcher<GameEntity>>> _watchers;
};

} // namespace Ostrel
