/*
 * Reacts to a game result being added to the meta context and turns it into one analytics call.
 * Injection supplies the service and the log; Execute then reads the result from the context, not
 * from the collected entities, so a batch of several still sends one report.
 */
#include "Sources/Features/Analytics/Systems/OnLevelFinishedAnalyticsSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Analytics/IAnalyticsService.h"
#include "Sources/Features/Analytics/Systems/LevelNumber.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <string>

namespace Ostrel {

OnLevelFinishedAnalyticsSystem::OnLevelFinishedAnalyticsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void OnLevelFinishedAnalyticsSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IAnalyticsService>(), context.Resolve<engine::Runtime>().log());
}

void OnLevelFinishedAnalyticsSystem::Init(IAnalyticsService& analyticsService, engine::Log& log) {
    _analyticsService = &analyticsService;
    _log = &log;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
OnLevelFinishedAnalyticsSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameResult(), ecs::GroupEvent::Added);
}

bool OnLevelFinishedAnalyticsSystem::Filter(MetaEntity& entity) {
    return entity.hasGameResult();
}

void OnLevelFinishedAnalyticsSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // Init sets both pointers together, so this test also covers the log used below.
    if (_analyticsService == nullptr || !meta.hasGameResult())
        return;
    const GameResult result = meta.gameResult().value;
    if (result == GameResult::None)
        return;
    auto level = AnalyticsLevelNumber(_contexts, *_log, kLogSource);
    if (!level)
        return;
    const bool won = result == GameResult::Success;
    // If the number is 6 after a win, the report says "Level: 5"; after a loss it says "Level: 6".
    if (won)
        --*level;
    _analyticsService->OnGameFinished("Level: " + std::to_string(*level), won, 0.0f);
}

} // namespace Ostrel
