/*
 * Watches health in the game context and ends a running game when a captain has none left. The
 * trigger picks up health components, the filter keeps captains, and Execute checks the state and
 * the value before it calls the service.
 */
#include "Sources/Features/GameState/Systems/LoseByCaptainDeathSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

LoseByCaptainDeathSystem::LoseByCaptainDeathSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game()) {}

void LoseByCaptainDeathSystem::Inject(engine::InjectContext& context) {
    _gameStateService = &context.Resolve<GameStateService>();
}

std::unique_ptr<ecs::Collector<GameEntity>>
LoseByCaptainDeathSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::Health(), ecs::GroupEvent::Added);
}

// Execute reads health without a check, so an entity that has lost the component must be dropped
// here.
bool LoseByCaptainDeathSystem::Filter(GameEntity& entity) {
    return entity.hasHealth() && entity.isCaptain();
}

void LoseByCaptainDeathSystem::Execute(const std::vector<GameEntity*>& entities) {
    for (GameEntity* captain : entities) {
        // Asked again for each captain, so the rest are skipped once the service reports a state
        // other than Gameplay.
        if (_gameStateService->CurrentState() != GameState::Gameplay)
            return;
        if (captain->health().value <= 0) {
            _gameStateService->SetState(GameState::GameOver);
            _gameStateService->SetGameResult(GameResult::Failure);
        }
    }
}

} // namespace Ostrel
