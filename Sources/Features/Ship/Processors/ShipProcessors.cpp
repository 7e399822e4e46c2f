/*
 * Sets up entities just created by their bridge: one processor raises the Ship flag, which
 * triggers InitShipSystem, the other adds a UnitSlot at -1, its empty state.
 */
#include "Sources/Features/Ship/Processors/ShipProcessors.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void AddShipComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->isShip(true);
}

void AddUnitSlotComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->AddUnitSlot(-1);
}

} // namespace Ostrel
