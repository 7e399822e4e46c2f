/*
 * Puts the unit config, the species or the captain flag on a scene object's entity when it is
 * created; goe.entity() must not be null by then.
 */
#include "Sources/Features/Units/Processors/UnitProcessors.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void AddUnitComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->AddUnit(config);
}

void AddSpeciesComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->AddSpecies(species);
}

void AddCaptainComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->isCaptain(true);
}

} // namespace Ostrel
