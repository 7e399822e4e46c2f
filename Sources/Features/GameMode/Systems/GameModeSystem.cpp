/*
 * Puts the game into its Default mode through GameModeService at initialisation. Injection must
 * come before Initialize, which uses the pointer that Init stored.
 */
#include "Sources/Features/GameMode/Systems/GameModeSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Features/GameMode/Services/GameModeService.h"

#include <memory>

namespace Ostrel {

InitGameModeSystem::InitGameModeSystem(Contexts& /*contexts*/) {}

void InitGameModeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameModeService>());
}

void InitGameModeSystem::Init(GameModeService& gameModeService) {
    _gameModeService = &gameModeService;
}

// A mode set earlier is overwritten and becomes the previous one.
void InitGameModeSystem::Initialize() {
    _gameModeService->SetMode(GameMode::Default);
}

GameModeSystem::GameModeSystem(Contexts& contexts)
    : InjectableFeature("GameModeSystem") {
    Add(std::make_unique<InitGameModeSystem>(contexts));
}

} // namespace Ostrel
