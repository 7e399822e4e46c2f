#pragma once

#include "Engine/Assets/Fields.h"

namespace Ostrel {

// How the game moves between its top-level states at start-up and around a run.
struct GameStateConfig : engine::Asset {
    bool skipTitleScreen = false;
    bool showCurrentLevelInMainMenu = false;
    bool autoShowSagaMap = true;
    bool autoStartLevel = false;
    bool skipMainMenuAtFirstLevel = false;

    static void DescribeFields(engine::FieldTable<GameStateConfig>& fields) {
        fields.Add("skipTitleScreen", &GameStateConfig::skipTitleScreen);
        fields.Add("showCurrentLevelInMainMenu", &GameStateConfig::showCurrentLevelInMainMenu);
        fields.Add("autoShowSagaMap", &GameStateConfig::autoShowSagaMap);
        fields.Add("autoStartLevel", &GameStateConfig::autoStartLevel);
        fields.Add("skipMainMenuAtFirstLevel", &GameStateConfig::skipMainMenuAtFirstLevel);
    }
};

} // namespace Ostrel
