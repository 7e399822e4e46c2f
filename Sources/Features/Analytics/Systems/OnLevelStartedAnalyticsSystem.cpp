/*
 * Sends the level start from the state-entry hook: the base class is told to watch for Gameplay,
 * and OnEnter looks up the level number and passes it on as text. Without a number no event goes
 * out.
 */
#include "Sources/Features/Analytics/Systems/OnLevelStartedAnalyticsSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Analytics/IAnalyticsService.h"
#include "Sources/Features/Analytics/Systems/LevelNumber.h"

#include <string>

namespace Ostrel {

OnLevelStartedAnalyticsSystem::OnLevelStartedAnalyticsSystem(Contexts& contexts)
    : EnterGameStateSystem(contexts, GameState::Gameplay) {}

void OnLevelStartedAnalyticsSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IAnalyticsService>(), context.Resolve<engine::Runtime>().log());
}

void OnLevelStartedAnalyticsSystem::Init(IAnalyticsService& analyticsService, engine::Log& log) {
    _analyticsService = &analyticsService;
    _log = &log;
}

void OnLevelStartedAnalyticsSystem::OnEnter(GameState /*previous*/) {
    // Entering Gameplay before Init has run is ignored; past this test the log is set too, as Init
    // assigns both.
    if (_analyticsService == nullptr)
        return;
    if (const auto level = AnalyticsLevelNumber(_contexts, *_log, kLogSource))
        _analyticsService->OnGameStarted("Level: " + std::to_string(*level));
}

} // namespace Ostrel
