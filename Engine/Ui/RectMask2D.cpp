/*
 * Derives a clipping rectangle from the object's own rectangle and makes the mask known through
 * the rectangle transform's parts. Waking takes the mask slot there if it is free, enabling and
 * disabling report a geometry change, and destruction gives the slot back.
 */
#include "Engine/Ui/RectMask2D.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/RectTransform.h"

namespace engine {

void RectMask2D::DescribeFields(FieldTable<RectMask2D>& fields) {
    fields.Add("padding", &RectMask2D::padding, "Left, bottom, right, top insets of the clipping rectangle");
}

Rect RectMask2D::ClipRectangle() const {
    const RectTransform* rect = rect_.Get();
    const Rect own = rect ? rect->rect() : Rect{};
    const glm::vec2 min = own.min() + glm::vec2(padding.x, padding.y);
    // The maximum never drops below the minimum, so oversized insets give an empty rectangle: -50
    // to 50 with 60 on both sides becomes 10 to 10.
    const glm::vec2 max = glm::max(min, own.max() - glm::vec2(padding.z, padding.w));
    return Rect::FromMinMax(min, max);
}

void RectMask2D::Awake() {
    RectTransform& rect = RequireRectTransform(gameObject());
    rect_ = &rect;
    if (!rect.parts().rectMask)
        rect.parts().rectMask = this;
}

void RectMask2D::OnEnable() {
    if (RectTransform* rect = rect_.Get())
        rect->MarkGeometryChanged();
}

void RectMask2D::OnDisable() {
    if (RectTransform* rect = rect_.Get())
        rect->MarkGeometryChanged();
}

void RectMask2D::OnDestroy() {
    // A mask that did not get the slot must leave another's entry in place.
    if (RectTransform* rect = rect_.Get(); rect && rect->parts().rectMask == this)
        rect->parts().rectMask = nullptr;
    rect_.Reset();
}

} // namespace engine
