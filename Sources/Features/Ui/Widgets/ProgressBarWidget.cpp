/*
 * Turns a current and a maximum value into a fraction from 0 to 1 and shows it on an image, either
 * as fill amount or as width. SetProgress is the usual entry: it writes the label from the raw
 * values if asked, then hands the fraction to the method for the chosen mode. Missing label or bar
 * references are skipped, so either can be left unset.
 */
#include "Sources/Features/Ui/Widgets/ProgressBarWidget.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ostrel {

void ProgressBarWidget::DescribeFields(engine::FieldTable<ProgressBarWidget>& fields) {
    fields.Add("label", &ProgressBarWidget::label, "Shows current/max (optional)");
    fields.Add("bar", &ProgressBarWidget::bar, "The image that shows the progress");
    fields.Add("clampCurrentValueInLabel", &ProgressBarWidget::clampCurrentValueInLabel);
    fields.Add("mode", &ProgressBarWidget::mode, "Fill the image, or change its width");
    fields.Add("completedImage", &ProgressBarWidget::completedImage, "Sprite of a completed bar (optional)");
    fields.Add("minWidth", &ProgressBarWidget::minWidth);
    fields.Add("maxWidth", &ProgressBarWidget::maxWidth);
    fields.Add("hideBarIfZero", &ProgressBarWidget::hideBarIfZero);
}

void ProgressBarWidget::SetProgress(float current, float max, bool updateLabel) {
    if (updateLabel)
        UpdateLabelTextAutomatically(current, max);
    const float ratio = max > 0.0f ? current / max : 0.0f;
    // 30 of 40 gives 0.75 and 50 of 40 is held at 1. A ratio that is NaN or infinite counts as 0,
    // as clamp alone would let NaN through.
    const float progress = std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) : 0.0f;
    if (mode == Mode::ChangeWidth)
        UpdateProgressWithChangeWidthMode(progress);
    else
        UpdateProgressWithFillImageMode(progress);
}

void ProgressBarWidget::UpdateLabelTextAutomatically(float current, float max) {
    // With 50 of 40 the label reads "40/40" when clamping is on and "50/40" when it is off. Both
    // numbers are rounded down, so 2.9 shows as 2.
    const float shown = clampCurrentValueInLabel && current > max ? max : current;
    SetLabelText(std::to_string(static_cast<long long>(std::floor(shown))) + "/" +
                 std::to_string(static_cast<long long>(std::floor(max))));
}

void ProgressBarWidget::UpdateProgressWithFillImageMode(float progress) {
    if (engine::Image* image = bar.Get())
        image->SetFillAmount(progress);
}

void ProgressBarWidget::UpdateProgressWithChangeWidthMode(float progress) {
    engine::Image* image = bar.Get();
    if (image == nullptr)
        return;
    // The exact comparison works because SetProgress yields exactly 0 for an empty bar. Only the
    // image is disabled, not its object, and the width stays as it was.
    if (progress == 0.0f && hideBarIfZero) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    // minWidth is a floor, not the start of the range: with 20 and 200, progress 0.05 gives 20
    // (not 10) and 0.5 gives 100.
    if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({std::max(minWidth, maxWidth * progress), rect->sizeDelta().y});
}

void ProgressBarWidget::SetLabelText(std::string text) {
    if (engine::TextLabel* textLabel = label.Get())
        textLabel->SetText(std::move(text));
}

void ProgressBarWidget::SetCompleted() {
    if (engine::Image* image = bar.Get(); image != nullptr && completedImage)
        image->SetSprite(completedImage.get());
}

// Only the scene references go through the map; completedImage refers to an asset and stays as it
// is.
void ProgressBarWidget::RemapReferences(const engine::CloneMap& map) {
    label = map.Remap(label);
    bar = map.Remap(bar);
}

} // namespace Ostrel
