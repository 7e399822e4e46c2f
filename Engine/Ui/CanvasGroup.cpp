/*
 * Records a canvas group in the parts of its object's rectangle and marks that rectangle's
 * geometry as changed whenever the group is enabled or disabled.
 */
#include "Engine/Ui/CanvasGroup.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/RectTransform.h"

namespace engine {

void CanvasGroup::DescribeFields(FieldTable<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::alpha);
    fields.Add("interactable", &CanvasGroup::interactable);
    fields.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    fields.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::Awake() {
    RectTransform& rect = RequireRectTransform(gameObject());
    // The first group to wake keeps the slot; a later one on the same object leaves it alone.
    if (!rect.parts().canvasGroup)
        rect.parts().canvasGroup = this;
}

void CanvasGroup::OnEnable() {
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>())
        rect->MarkGeometryChanged();
}

void CanvasGroup::OnDisable() {
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>())
        rect->MarkGeometryChanged();
}

void CanvasGroup::OnDestroy() {
    // Clears the slot only if this group holds it, so another recorded group survives.
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>();
        rect && rect->parts().canvasGroup == this)
        rect->parts().canvasGroup = nullptr;
}

} // namespace engine
