/*
 * Ends a run as won when a ship meets a finish line, built on TriggerReactiveSystem. The two
 * filters choose the detector and trigger sides of an Enter event, so Execute has only the game
 * state left to check.
 */
#include "Sources/Features/GameState/Systems/WinAtFinishLineSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Features/GameState/Services/GameStateService.h"

namespace Ostrel {

WinAtFinishLineSystem::WinAtFinishLineSystem(Contexts& contexts)
    : TriggerReactiveSystem(contexts, CollisionEventType::Enter) {}

void WinAtFinishLineSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameStateService>());
}

bool WinAtFinishLineSystem::FilterDetectorEntity(GameEntity& entity) {
    return entity.isShip();
}

bool WinAtFinishLineSystem::FilterTriggerEntity(GameEntity& entity) {
    return entity.isFinishLine();
}

void WinAtFinishLineSystem::Execute(InputEntity& /*triggerDataEntity*/, GameEntity& /*detectorEntity*/,
                                    GameEntity& /*triggerEntity*/) {
    // Without this check, crossing the line after a loss has set GameOver would replace Failure
    // with Success.
    if (_gameStateService->CurrentState() != GameState::Gameplay)
        return;
    _gameStateService->SetState(GameState::GameOver);
    _gameStateService->SetGameResult(GameResult::Success);
}

} // namespace Ostrel
