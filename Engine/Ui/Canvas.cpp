/*
 * Ties canvases, their scale settings and their raycasters to the rectangle on the same object. On
 * waking, a canvas and a raycaster record themselves in that rectangle's parts, and on destruction
 * each clears its slot if it still holds it. The setters and the enable and disable callbacks do
 * no layout themselves; they only mark the rectangle's layout or geometry as changed. Parent, root
 * and effective sorting order are found by walking up the hierarchy on each call, so there is no
 * cached parent to keep up to date.
 */
#include "Engine/Ui/Canvas.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiModule.h"

#include <cmath>
#include <cstddef>
#include <typeinfo>

namespace engine {

namespace {
std::uint64_t NextCanvasSequence() {
    static std::uint64_t next = 1;
    return next++;
}

// The object's first canvas. Canvas is final, so an exact type match finds
// the same one as GetComponent<Canvas> without dynamic_cast's walk over the
// bases of every component of every ancestor (hot: each world-space canvas
// asks it each frame).
Canvas* FirstCanvasOn(const GameObject& object) {
    for (std::size_t i = 0, count = object.componentCount(); i < count; ++i) {
        Component& component = object.componentAt(i);
        if (typeid(component) == typeid(Canvas))
            return static_cast<Canvas*>(&component);
    }
    return nullptr;
}
} // namespace

void Canvas::DescribeFields(FieldTable<Canvas>& fields) {
    fields.Add("renderMode", &Canvas::renderMode);
    fields.Add("sortingOrder", &Canvas::sortingOrder_, "Higher draws on top and is hit first");
    fields.Add("overrideSorting", &Canvas::overrideSorting, "A nested canvas sorts with its own order");
    fields.Add("planeDistance", &Canvas::planeDistance);
    fields.Add("worldCamera", &Canvas::worldCamera);
    fields.Add("scaleFactor", &Canvas::scaleFactor_, "Used when no canvas scaler sets it");
}

// The cached reference is filled in Awake and emptied in OnDestroy; outside that span the
// rectangle is looked up on the object instead.
RectTransform& Canvas::rectTransform() const {
    if (RectTransform* rect = rect_.Get())
        return *rect;
    return RequireRectTransform(gameObject());
}

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ == order)
        return;
    sortingOrder_ = order;
    // The order changes no rectangle's size, so a geometry mark is enough, while a new scale
    // factor needs a layout mark.
    rectTransform().MarkGeometryChanged();
}

void Canvas::SetScaleFactor(float factor) {
    // The negated comparison rejects NaN along with zero and negative factors; infinity is caught
    // by the second test.
    if (!(factor > 0.0f) || !std::isfinite(factor) || factor == scaleFactor_)
        return;
    scaleFactor_ = factor;
    rectTransform().MarkLayoutChanged();
}

bool Canvas::drawsAsOverlay() const {
    return renderMode == RenderMode::ScreenSpaceOverlay ||
           (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera);
}

Camera* Canvas::eventCamera() {
    if (drawsAsOverlay())
        return nullptr;
    if (Camera* camera = worldCamera.Get())
        return camera;
    // Reached by a world canvas with no camera set; a camera canvas without one has already
    // returned null as an overlay.
    return Camera::main(runtime());
}

// Starts above this object and passes over disabled canvases, so below a disabled canvas the next
// enabled one further up counts as the parent.
Canvas* Canvas::ParentCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        Canvas* canvas = FirstCanvasOn(t->gameObject());
        if (canvas && canvas->isActiveAndEnabled())
            return canvas;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas())
        root = parent;
    return *root;
}

// Climbs until a canvas overrides sorting or has no parent. With a root of order 5, a child that
// overrides with 2 and a plain grandchild, the grandchild gets 2, not 5.
int Canvas::effectiveSortingOrder() {
    if (overrideSorting)
        return sortingOrder_;
    Canvas* parent = ParentCanvas();
    return parent ? parent->effectiveSortingOrder() : sortingOrder_;
}

void Canvas::Awake() {
    RectTransform& rect = RequireRectTransform(gameObject());
    rect_ = &rect;
    rect.parts().canvas = this;
    // Filled from this side as well as in the raycaster's Awake, so the slot is set whichever of
    // the two wakes first.
    if (GraphicRaycaster* raycaster = gameObject().GetComponent<GraphicRaycaster>())
        rect.parts().raycaster = raycaster;
    sequence_ = NextCanvasSequence();
    UiModule::Of(runtime()).Register(*this);
}

void Canvas::OnEnable() {
    rectTransform().MarkLayoutChanged();
}

void Canvas::OnDisable() {
    rectTransform().MarkLayoutChanged();
}

void Canvas::OnDestroy() {
    UiModule::Of(runtime()).Unregister(*this);
    // The slot may hold another canvas by now, which must stay recorded.
    if (RectTransform* rect = rect_.Get(); rect && rect->parts().canvas == this)
        rect->parts().canvas = nullptr;
    rect_.Reset();
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // The divisions and logarithms below need ratios above zero.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        // A 1600 x 900 screen with an 800 x 600 reference has ratios 2 and 1.5, so Expand gives
        // 1.5 and Shrink gives 2.
        return std::fmin(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return std::fmax(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    // Blending logarithms weighs doubling and halving equally: ratios 2 and 0.5 at a match of 0.5
    // give 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::DescribeFields(FieldTable<CanvasScaler>& fields) {
    fields.Add("uiScaleMode", &CanvasScaler::uiScaleMode);
    fields.Add("scaleFactor", &CanvasScaler::scaleFactor);
    fields.Add("referenceResolution", &CanvasScaler::referenceResolution);
    fields.Add("screenMatchMode", &CanvasScaler::screenMatchMode);
    fields.Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, "0 matches the width, 1 the height");
}

void GraphicRaycaster::DescribeFields(FieldTable<GraphicRaycaster>& fields) {
    fields.Add("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

void GraphicRaycaster::Awake() {
    RectTransform& rect = RequireRectTransform(gameObject());
    if (!rect.parts().raycaster)
        rect.parts().raycaster = this;
}

void GraphicRaycaster::OnEnable() {
    RequireRectTransform(gameObject()).MarkGeometryChanged();
}

void GraphicRaycaster::OnDisable() {
    RequireRectTransform(gameObject()).MarkGeometryChanged();
}

void GraphicRaycaster::OnDestroy() {
    // Looked up rather than required, since teardown must cope with an object that has no
    // rectangle to clear.
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>();
        rect && rect->parts().raycaster == this)
        rect->parts().raycaster = nullptr;
}

} // namespace engine
