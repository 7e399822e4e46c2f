/*
 * Reacts to the game state in the meta context and prewarms the gameplay pool. The collector
 * gathers entities that gain a GameState, Filter keeps those now in PreGameplay, and Execute
 * starts the run. The pool, configuration, templates and log sit in one sources object, filled
 * either by Inject from the container or by Init directly.
 */
#include "Sources/Features/ObjectPool/Systems/GameplayObjectPoolPrewarmSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/ObjectPool/Configs/PrewarmConfig.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Systems/PrewarmFromConfig.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

GameplayObjectPoolPrewarmSystem::GameplayObjectPoolPrewarmSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta()) {}

void GameplayObjectPoolPrewarmSystem::Inject(engine::InjectContext& context) {
    _sources.Resolve(context);
}

void GameplayObjectPoolPrewarmSystem::Init(GameplayObjectPoolService& objectPoolService,
                                           GameplayPrewarmConfig& prewarmConfig,
                                           engine::SceneManager& templates, engine::Log& log) {
    _sources.Set(objectPoolService, prewarmConfig, templates, log);
}

std::unique_ptr<ecs::Collector<MetaEntity>>
GameplayObjectPoolPrewarmSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

bool GameplayObjectPoolPrewarmSystem::Filter(MetaEntity& entity) {
    // The component is checked before it is read, because it may have been removed since the
    // entity was collected.
    return entity.hasGameState() && entity.gameState().current == GameState::PreGameplay;
}

void GameplayObjectPoolPrewarmSystem::Execute(const std::vector<MetaEntity*>& entities) {
    // One run for the whole batch, however many entities passed the filter, so the configured
    // counts are not added once per entity.
    if (!entities.empty())
        _sources.Run(kLogSource);
}

} // namespace Ostrel
