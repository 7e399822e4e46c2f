#pragma once

#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

namespace Ostrel {

// Marks the entity of a level's finish-line object with the unique FinishLine
// flag; the flag goes with the entity, so destruction has nothing to undo.
class AddFinishLineComponent final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;
};

} // namespace Ostrel
