/*
 * Flags an entity as a merchant on creation, which is what OpenShopAtMerchantLineSystem looks for
 * in a trigger.
 */
#include "Sources/Features/Perks/Processors/AddMerchantComponent.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void AddMerchantComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->isMerchant(true);
}

} // namespace Ostrel
