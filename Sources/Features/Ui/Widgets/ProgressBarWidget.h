#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {
class CloneMap;
class Image;
class TextLabel;
struct Sprite;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

// A bar filled to current / max, by fill amount or by width, with an
// optional "current/max" label.
class ProgressBarWidget final : public engine::Cloneable<ProgressBarWidget, engine::Behaviour> {
public:
    enum class Mode { FillImage = 0, ChangeWidth = 1 };

    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Image> bar;
    bool clampCurrentValueInLabel = false;
    Mode mode = Mode::FillImage;
    engine::AssetRef<engine::Sprite> completedImage;
    float minWidth = 0.0f;
    float maxWidth = 0.0f;
    bool hideBarIfZero = false;

    // A max of 0 (or below) shows no progress rather than a division by zero.
    void SetProgress(float current, float max, bool updateLabel);
    void UpdateLabelTextAutomatically(float current, float max);
    void UpdateProgressWithFillImageMode(float progress);
    void UpdateProgressWithChangeWidthMode(float progress);
    void SetLabelText(std::string text);
    void SetCompleted();
    void RemapReferences(const engine::CloneMap& map) override;

    static void DescribeFields(engine::FieldTable<ProgressBarWidget>& fields);
};

inline constexpr std::pair<std::string_view, ProgressBarWidget::Mode> kProgressBarModes[] = {
    {"FillImage", ProgressBarWidget::Mode::FillImage}, {"ChangeWidth", ProgressBarWidget::Mode::ChangeWidth}};
constexpr const auto& EnumEntries(ProgressBarWidget::Mode) {
    return kProgressBarModes;
}

} // namespace Ostrel
