// Floating-text effects described as data: a sequence of tween steps played
// on a pooled 3D text.
#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Ref.h"
#include "Sources/Utils/Vfx/TweenSequenceStep.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class WorldTextLabel;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class TextMeshVfx;

class TextMeshVfxConfig : public engine::Asset {
public:
    enum class BillboardMode { DoNotAlign = 0, AlignOnStart = 1, AlignOnUpdate = 2 };

    // The text whose style the effects copy; set by whoever owns the scene text.
    engine::Ref<engine::WorldTextLabel> reference;
    BillboardMode billboardMode = BillboardMode::AlignOnUpdate;

    virtual void Play(TextMeshVfx& vfx, std::function<void()> onComplete) = 0;
};

class SimpleTextMeshVfxConfig final : public TextMeshVfxConfig {
public:
    float globalDelay = 0.0f;
    float speedScale = 1.0f;
    std::vector<TweenSequenceStep> steps;

    // Without a tween manager on the text the effect completes at once.
    void Play(TextMeshVfx& vfx, std::function<void()> onComplete) override;

    static void DescribeFields(engine::FieldTable<SimpleTextMeshVfxConfig>& fields);
};

inline constexpr std::pair<std::string_view, TextMeshVfxConfig::BillboardMode> kBillboardModes[] = {
    {"DoNotAlign", TextMeshVfxConfig::BillboardMode::DoNotAlign},
    {"AlignOnStart", TextMeshVfxConfig::BillboardMode::AlignOnStart},
    {"AlignOnUpdate", TextMeshVfxConfig::BillboardMode::AlignOnUpdate}};
constexpr const auto& EnumEntries(TextMeshVfxConfig::BillboardMode) {
    return kBillboardModes;
}

} // namespace Ostrel
