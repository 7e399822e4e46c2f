/*
 * When a UiObjectEntity reports its entity created, sets the merge window flag on it, or does
 * nothing without an entity.
 */
#include "Sources/Features/Merging/Processors/AddMergeWindowComponent.h"

#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

namespace Ostrel {

void AddMergeWindowComponent::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    if (UiEntity* entity = uoe.entity())
        entity->isMergeWindow(true);
}

} // namespace Ostrel
