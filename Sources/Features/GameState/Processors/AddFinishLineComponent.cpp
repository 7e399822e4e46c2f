/*
 * Sets the finish-line flag from the creation callback, on the entity the scene object must
 * already hold by then.
 */
#include "Sources/Features/GameState/Processors/AddFinishLineComponent.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void AddFinishLineComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    goe.entity()->isFinishLine(true);
}

void AddFinishLineComponent::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {}

} // namespace Ostrel
