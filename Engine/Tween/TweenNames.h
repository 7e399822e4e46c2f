#pragma once

// Names of the tween enumerations, so that data can give eases, loop types
// and update types by name ("OutBack", "Yoyo", "Unscaled").

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenTypes.h"

#include <string_view>
#include <utility>

namespace engine::tween {

inline constexpr std::pair<std::string_view, Ease> kEaseNames[] = {
    {"Unset", Ease::Unset},
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};
constexpr const auto& EnumEntries(Ease) {
    return kEaseNames;
}

inline constexpr std::pair<std::string_view, LoopType> kLoopTypeNames[] = {
    {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}};
constexpr const auto& EnumEntries(LoopType) {
    return kLoopTypeNames;
}

inline constexpr std::pair<std::string_view, UpdateType> kUpdateTypeNames[] = {
    {"Scaled", UpdateType::Scaled}, {"Unscaled", UpdateType::Unscaled}};
constexpr const auto& EnumEntries(UpdateType) {
    return kUpdateTypeNames;
}

inline constexpr std::pair<std::string_view, RotateMode> kRotateModeNames[] = {
    {"Fast", RotateMode::Fast},
    {"FastBeyond360", RotateMode::FastBeyond360},
    {"WorldAxisAdd", RotateMode::WorldAxisAdd},
    {"LocalAxisAdd", RotateMode::LocalAxisAdd}};
constexpr const auto& EnumEntries(RotateMode) {
    return kRotateModeNames;
}

inline constexpr std::pair<std::string_view, PathType> kPathTypeNames[] = {
    {"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}};
constexpr const auto& EnumEntries(PathType) {
    return kPathTypeNames;
}

} // namespace engine::tween
