#pragma once

namespace Ostrel {

class GameTypes;

// The main menu's and the settings screens' configuration types and scene components.
void RegisterMainMenuTypes(GameTypes& types);

} // namespace Ostrel
