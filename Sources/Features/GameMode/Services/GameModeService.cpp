/*
 * Reads and replaces the mode in the meta context; the service itself keeps no copy.
 */
#include "Sources/Features/GameMode/Services/GameModeService.h"

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

GameModeService::GameModeService(Contexts& contexts)
    : _contexts(contexts) {}

GameMode GameModeService::CurrentGameMode() const {
    MetaContext& meta = _contexts.meta();
    return meta.hasGameMode() ? meta.gameMode().current : GameMode::Default;
}

// CurrentGameMode() is evaluated before the replacement, so it gives the old mode: SetMode(5) with
// nothing set stores 5 with Default as previous.
void GameModeService::SetMode(GameMode newMode) {
    _contexts.meta().ReplaceGameMode(newMode, CurrentGameMode());
}

} // namespace Ostrel
