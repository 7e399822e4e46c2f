#include "Sources/Features/GameState/Systems/GameStateRequestSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

GameStateRequestSystem::GameStateRequestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input()) {}

void GameStateRequestSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameStateService>(), context.Resolve<engine::Runtime>().log());
}

void GameStateRequestSystem::Init(GameStateService& gameStateService, engine::Log& log) {
    _gameStateService = &gameStateService;
    _log = &log;
}

std::unique_ptr<ecs::Collector<InputEntity>>
GameStateRequestSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::GameStateChangeRequest(), ecs::GroupEvent::Added);
}

bool GameStateRequestSystem::Filter(InputEntity& entity) {
    return entity.hasGameStateChangeRequest();
}

void GameStateRequestSystem::Execute(const std::vector<InputEntity*>& entities) {
    const GameState requested = entities.back()->gameStateChangeRequest().value;
    if (entities.size() > 1) {
        _log->Warning(LogSource, "{} game-state requests in one step; the last one ({}) wins",
                      entities.size(), static_cast<int>(requested));
    }
    _gameStateService->SetState(requested);
    for (InputEntity* entity : entities)
        entity->Destroy();
}

GameResultRequestSystem::GameResultRequestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input()) {}

void GameResultRequestSystem::Inject(engine::InjectContext& context) {
    _gameStateService = &context.Resolve<GameStateService>();
    _log = &context.Resolve<engine::Runtime>().log();
}

std::unique_ptr<ecs::Collector<InputEntity>>
GameResultRequestSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::GameResultChangeRequest(), ecs::GroupEvent::Added);
}

bool GameResultRequestSystem::Filter(InputEntity& entity) {
    return entity.hasGameResultChangeRequest();
}

void GameResultRequestSystem::Execute(const std::vector<InputEntity*>& entities) {
    const GameResult requested = entities.back()->gameResultChangeRequest().newResult;
    if (entities.size() > 1) {
        _log->Warning(LogSource, "{} game-result requests in one step; the last one ({}) wins",
                      entities.size(), static_cast<int>(requested));
    }
    _gameStateService->SetGameResult(requested);
    for (InputEntity* entity : entities)
        entity->Destroy();
}

} // namespace Ostrel
