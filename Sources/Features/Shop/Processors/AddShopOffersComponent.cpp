/*
 * Gives the entity its own copy of the offer list, so later edits to the component's list do not
 * reach it; the items themselves stay shared.
 */
#include "Sources/Features/Shop/Processors/AddShopOffersComponent.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void AddShopOffersComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->AddShopOffers(std::make_shared<std::vector<std::shared_ptr<ItemConfig>>>(shopOffers));
}

} // namespace Ostrel
