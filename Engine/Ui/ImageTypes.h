#pragma once

#include <string_view>
#include <utility>

namespace engine {

// How an image fills its rectangle: the whole sprite stretched, nine slices
// with fixed corners, the sprite repeated, or a part of it cut by an amount.
enum class ImageType { Simple, Sliced, Tiled, Filled };
inline constexpr std::pair<std::string_view, ImageType> kImageTypes[] = {{"Simple", ImageType::Simple},
                                                                         {"Sliced", ImageType::Sliced},
                                                                         {"Tiled", ImageType::Tiled},
                                                                         {"Filled", ImageType::Filled}};
constexpr const auto& EnumEntries(ImageType) {
    return kImageTypes;
}

// How a filled image cuts: along an axis, or as a sweep of 90, 180 or 360
// degrees around a corner, an edge or the centre.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
inline constexpr std::pair<std::string_view, FillMethod> kFillMethods[] = {
    {"Horizontal", FillMethod::Horizontal},
    {"Vertical", FillMethod::Vertical},
    {"Radial90", FillMethod::Radial90},
    {"Radial180", FillMethod::Radial180},
    {"Radial360", FillMethod::Radial360}};
constexpr const auto& EnumEntries(FillMethod) {
    return kFillMethods;
}

} // namespace engine
