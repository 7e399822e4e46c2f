/*
 * Writes an index onto an object's ui entity when that entity is created, taken from the
 * configured value or from the object's place in the hierarchy.
 */
#include "Sources/Features/_Common/Views/AddComponents/AddIndexComponent.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

namespace Ostrel {

void AddIndexComponent::DescribeFields(engine::FieldTable<AddIndexComponent>& fields) {
    fields.Add("mode", &AddIndexComponent::mode, "A fixed value, or the place among the parent's children");
    fields.Add("value", &AddIndexComponent::value, "The index in Explicit mode");
}

void AddIndexComponent::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    UiEntity* entity = uoe.entity();
    if (entity == nullptr)
        return;
    // The sibling index is read at this moment only; this component does not follow a later
    // reordering.
    entity->ReplaceIndex(mode == Mode::ChildIndex ? gameObject().transform().GetSiblingIndex() : value);
}

} // namespace Ostrel
