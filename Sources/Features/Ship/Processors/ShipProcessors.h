#pragma once

#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

namespace Ostrel {

// Marks the ship's entity with the unique Ship flag.
class AddShipComponent final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

// Gives a slot's entity an empty UnitSlot.
class AddUnitSlotComponent final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

} // namespace Ostrel
