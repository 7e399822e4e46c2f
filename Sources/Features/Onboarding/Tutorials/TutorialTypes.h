// The scene behaviours of the tutorials as component records name them: the
// records hold weak handles, so only the names are needed here.
#pragma once

#include <string_view>
#include <utility>

namespace Ostrel {

class TutorialBrain;
class TutorialAction;
class TutorialTarget;

// Which input device a run, a step or a part of the tutorial UI is for.
enum class TutorialInputTarget { All = 0, TouchScreen = 1, Gamepad = 2, TVOS = 3, Mouse = 4 };

inline constexpr std::pair<std::string_view, TutorialInputTarget> kTutorialInputTargetNames[] = {
    {"All", TutorialInputTarget::All},         {"TouchScreen", TutorialInputTarget::TouchScreen},
    {"Gamepad", TutorialInputTarget::Gamepad}, {"TVOS", TutorialInputTarget::TVOS},
    {"Mouse", TutorialInputTarget::Mouse},
};
constexpr const auto& EnumEntries(TutorialInputTarget) {
    return kTutorialInputTargetNames;
}

} // namespace Ostrel
