#pragma once

#include "Engine/Core/Behaviour.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <utility>

namespace engine {

template <typename T>
class FieldTable;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline constexpr std::pair<std::string_view, ScaleMode> kScaleModes[] = {
    {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
    {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
constexpr const auto& EnumEntries(ScaleMode) {
    return kScaleModes;
}

// How a scale-with-screen canvas compares the screen with its reference:
// by a blend of width and height, or by whichever keeps the whole reference
// visible (expand) or fills the screen with it (shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
inline constexpr std::pair<std::string_view, ScreenMatchMode> kScreenMatchModes[] = {
    {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
    {"Expand", ScreenMatchMode::Expand},
    {"Shrink", ScreenMatchMode::Shrink}};
constexpr const auto& EnumEntries(ScreenMatchMode) {
    return kScreenMatchModes;
}

// Sets the scale factor of the root canvas on its object from the screen
// size. With MatchWidthOrHeight the factor is 2 to the power of the blend
// (by `matchWidthOrHeight`, 0 = width, 1 = height) of log2(screen width /
// reference width) and log2(screen height / reference height), so the canvas
// keeps the reference size along the matched side.
class CanvasScaler : public Cloneable<CanvasScaler, Behaviour> {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f; // for ConstantPixelSize
    glm::vec2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    // The factor for a screen of this size (1 for a degenerate screen or reference).
    float ComputeScaleFactor(glm::vec2 screenSize) const;

    static void DescribeFields(FieldTable<CanvasScaler>& fields);
};

} // namespace engine
