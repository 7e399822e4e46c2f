/*
 * Answers a ship entering a merchant's trigger with a new game entity that carries an open shop
 * request. The shop is only asked for here, not opened.
 */
#include "Sources/Features/Perks/Systems/OpenShopAtMerchantLineSystem.h"

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

OpenShopAtMerchantLineSystem::OpenShopAtMerchantLineSystem(Contexts& contexts)
    : TriggerReactiveSystem(contexts, CollisionEventType::Enter) {}

void OpenShopAtMerchantLineSystem::Execute(InputEntity& /*triggerDataEntity*/, GameEntity& /*detectorEntity*/,
                                           GameEntity& triggerEntity) {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasGameState() || meta.gameState().current != GameState::Gameplay)
        return;
    GameEntity* request = _contexts.game().CreateEntity();
    // The merchant's own list object, so the shop sees what the merchant offers.
    std::shared_ptr<std::vector<std::shared_ptr<ItemConfig>>> offers;
    // A merchant without offers still opens a request, with a null list, so whoever reads it must
    // allow for null.
    if (triggerEntity.hasShopOffers())
        offers = triggerEntity.shopOffers().values;
    request->AddOpenItemShopRequest(offers);
}

} // namespace Ostrel
