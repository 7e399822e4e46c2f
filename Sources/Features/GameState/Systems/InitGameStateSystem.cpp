/*
 * Drives the start-up state changes through GameStateService. Initialize sets the starting state
 * and subscribes to the boot signal, whose handler later picks the first screen. Init has to come
 * before Initialize, which uses the service pointer unchecked.
 */
#include "Sources/Features/GameState/Systems/InitGameStateSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/GameState/Services/GameStateService.h"

namespace Ostrel {

InitGameStateSystem::InitGameStateSystem(Contexts& /*contexts*/) {}

void InitGameStateSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameStateService>(), context.Resolve<GameStateConfig>());
}

void InitGameStateSystem::Init(GameStateService& gameStateService, GameStateConfig& gameStateConfig) {
    _gameStateService = &gameStateService;
    _gameStateConfig = &gameStateConfig;
}

void InitGameStateSystem::Initialize() {
    _gameStateService->SetState(GameState::None);
    _bootDone = BootStrapper::BootDone().Connect([this] { OnBootDone(); });
}

void InitGameStateSystem::OnBootDone() {
    // The config is read when the signal arrives, not in Initialize: skipTitleScreen true gives
    // MainMenu, false gives TitleScreen.
    _gameStateService->SetState(_gameStateConfig->skipTitleScreen ? GameState::MainMenu
                                                                  : GameState::TitleScreen);
    _gameStateService->SetSubState(GameSubState::None);
}

} // namespace Ostrel
