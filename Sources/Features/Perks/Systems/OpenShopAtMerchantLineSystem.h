#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/Physics/Systems/Abstract/TriggerReactiveSystem.h"

class Contexts;

namespace Ostrel {

// The ship entering a merchant line during Gameplay asks for the shop with the
// merchant's offers; outside Gameplay the line is passed by.
class OpenShopAtMerchantLineSystem final : public TriggerReactiveSystem {
public:
    explicit OpenShopAtMerchantLineSystem(Contexts& contexts);
    using TriggerReactiveSystem::Execute;

protected:
    bool FilterDetectorEntity(GameEntity& entity) override { return entity.isShip(); }
    bool FilterTriggerEntity(GameEntity& entity) override { return entity.isMerchant(); }
    void Execute(InputEntity& triggerDataEntity, GameEntity& detectorEntity,
                 GameEntity& triggerEntity) override;
};

} // namespace Ostrel
