/*
 * Resolves a reference to a ui entity afresh on each call and keeps no result. A set smart
 * reference goes through the entity index; otherwise the linked bridge is asked, and null means
 * neither is set or no entity was found.
 */
#include "Sources/Features/SmartReferences/UiEntityReference.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

UiEntityReference::UiEntityReference(UiObjectEntity& uoe)
    : entityReference(uoe) {}

UiEntity* UiEntityReference::Entity() const {
    return Entity(Contexts::sharedInstance());
}

UiEntity* UiEntityReference::Entity(Contexts& contexts) const {
    // A set smart reference decides alone: if its lookup finds nothing, the bridge link is not
    // tried.
    if (smartReference)
        return ContextsExtensions::GetEntityWithSmartReference(contexts.ui(), smartReference);
    if (UiObjectEntity* uoe = entityReference.Get())
        return uoe->entity();
    return nullptr;
}

void UiEntityReference::RemapReferences(const engine::CloneMap& map) {
    // Only the bridge link is remapped; the asset stays the same for a clone.
    entityReference = map.Remap(entityReference);
}

void UiEntityReference::DescribeFields(engine::FieldTable<UiEntityReference>& fields) {
    fields.Add("smartReference", &UiEntityReference::smartReference,
               "The element's smart reference asset; wins over the bridge link");
    fields.Add("entityReference", &UiEntityReference::entityReference, "The element's ui-entity bridge");
}

} // namespace Ostrel
