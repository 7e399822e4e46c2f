/*
 * Resizes a rectangle to the minimum or preferred size its layout reports, one axis at a time.
 * Awake attaches the fitter to the rectangle's layout parts and keeps the reference the other
 * methods use; the setters only mark the layout as changed, and the sizing happens when the
 * horizontal and vertical layout calls reach Fit.
 */
#include "Engine/Ui/ContentSizeFitter.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Ui/Internal/LayoutParts.h"
#include "Engine/Ui/LayoutUtility.h"
#include "Engine/Ui/UiModule.h"

namespace engine {

void ContentSizeFitter::DescribeFields(FieldTable<ContentSizeFitter>& fields) {
    fields.Add("horizontalFit", &ContentSizeFitter::horizontalFit_);
    fields.Add("verticalFit", &ContentSizeFitter::verticalFit_);
}

void ContentSizeFitter::SetHorizontalFit(FitMode fit) {
    horizontalFit_ = fit;
    if (RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

void ContentSizeFitter::SetVerticalFit(FitMode fit) {
    verticalFit_ = fit;
    if (RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

// Axis 0 is horizontal and 1 vertical, and the number is cast straight to RectAxis. An
// unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = rect_.Get();
    const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    if (!rect || fit == FitMode::Unconstrained)
        return;
    const auto rectAxis = static_cast<RectAxis>(axis);
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, rectAxis)
                                               : LayoutUtility::GetPreferredSize(*rect, rectAxis);
    rect->SetSizeWithCurrentAnchors(rectAxis, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

void ContentSizeFitter::Awake() {
    rect_ = &detail::AttachLayoutParts(gameObject(), nullptr, this);
}

void ContentSizeFitter::OnEnable() {
    RectTransform* rect = rect_.Get();
    if (!rect)
        return;
    // Marked even during a layout pass, when the immediate rebuild below is skipped so that passes
    // do not nest.
    rect->MarkLayoutChanged();
    // Refit now, so that code that disables and enables a fitter reads the new size.
    if (UiModule* module = rect->module(); module && !module->inLayoutPass())
        module->ForceRebuildLayoutImmediate(*rect);
}

void ContentSizeFitter::OnDisable() {
    if (RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

void ContentSizeFitter::OnDestroy() {
    // Detach before the reference is dropped, as it needs the rectangle.
    detail::DetachLayoutParts(rect_.Get(), nullptr, this);
    rect_.Reset();
}

} // namespace engine
