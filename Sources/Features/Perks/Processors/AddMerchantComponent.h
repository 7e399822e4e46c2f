#pragma once

#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

namespace Ostrel {

// Marks a merchant line's entity.
class AddMerchantComponent final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

} // namespace Ostrel
