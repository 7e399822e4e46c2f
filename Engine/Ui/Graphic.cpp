/*
 * Ties a graphic to its object's rectangle, whose parts hold one graphic slot that canvas code
 * reads to draw and hit it. Awake caches the rectangle and claims the slot, enabling and disabling
 * only mark the layout as changed, and OnDestroy frees the slot. A subclass that overrides Awake
 * or OnDestroy has to call these versions too, as Image does.
 */
#include "Engine/Ui/Graphic.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiModule.h"

#include <fmt/format.h>

namespace engine {

// The state tint and the cached rectangle are left out, so a copy starts untinted and finds its
// own rectangle in Awake.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other)
    , color(other.color)
    , raycastTarget(other.raycastTarget)
    , material_(other.material_) {}

void Graphic::DescribeFields(FieldTable<Graphic>& fields) {
    fields.Add("color", &Graphic::color, "Red, green, blue, alpha, 0..1");
    fields.Add("raycastTarget", &Graphic::raycastTarget, "Pointer rays can hit it");
}

void NonDrawingGraphic::DescribeFields(FieldTable<NonDrawingGraphic>& fields) {
    fields.Inherit<Graphic>();
}

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* rect = rect_.Get())
        return *rect;
    return RequireRectTransform(gameObject());
}

Canvas* Graphic::canvas() const {
    const UiModule* module = rectTransform().module();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // Without a module the rectangle is looked up as a component instead, so the walk up the
        // parents still works.
        const RectTransform* rect = module ? module->Find(*t) : t->gameObject().GetComponent<RectTransform>();
        if (rect && rect->parts().canvas && rect->parts().canvas->isActiveAndEnabled())
            return rect->parts().canvas;
    }
    return nullptr;
}

void Graphic::DescribeDraw(DrawItem& /*item*/) const {}

std::string Graphic::Summary() const {
    return fmt::format("graphic color={:.2f},{:.2f},{:.2f},{:.2f}{}", color.r, color.g, color.b, color.a,
                       drawsGeometry() ? "" : " hit-only");
}

void Graphic::Awake() {
    RectTransform& rect = RequireRectTransform(gameObject());
    rect_ = &rect;
    if (rect.parts().graphic && rect.parts().graphic != this) {
        runtime().log().Error(UiModule::kLogSource,
                              "'{}' has a second graphic; only the first is drawn and hit",
                              gameObject().name());
        return;
    }
    rect.parts().graphic = this;
}

void Graphic::OnEnable() {
    MarkLayoutChanged();
}

void Graphic::OnDisable() {
    MarkLayoutChanged();
}

void Graphic::OnDestroy() {
    // A rejected second graphic also has a cached rectangle, so the comparison keeps its
    // destruction from emptying the first one's slot.
    if (RectTransform* rect = rect_.Get(); rect && rect->parts().graphic == this) {
        rect->parts().graphic = nullptr;
        rect->MarkLayoutChanged();
    }
    rect_.Reset();
}

void Graphic::MarkLayoutChanged() const {
    if (const RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

} // namespace engine
