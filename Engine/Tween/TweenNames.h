#pragma once

// Names of the tween enumerations, so that data can give eases, loop types
// and update types by name ("OutBack", "Yoyo", "Unscaled"); the eases
// come from their own header, shared with the other data readers.

#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/TweenTypes.h"

#include <string_view>
#include <utility>

namespace engine::tween {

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
