/*
 * Declares a state-entry system that gets its analytics service and log by injection after
 * construction.
 */
#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"

#include <string_view>

namespace engine {
class Log;
}

namespace Ostrel {

class IAnalyticsService;

// Reports "game started" with "Level: N" whenever the game enters Gameplay.
class OnLevelStartedAnalyticsSystem final : public EnterGameStateSystem, public engine::IInjectable {
public:
    // Names this system as the source of the warnings logged when no level number is found.
    static constexpr std::string_view kLogSource = "OnLevelStartedAnalyticsSystem";

    explicit OnLevelStartedAnalyticsSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(IAnalyticsService& analyticsService, engine::Log& log);

protected:
    void OnEnter(GameState previous) override;

private:
    // Null until Init runs; OnEnter reports nothing until then.
    IAnalyticsService* _analyticsService = nullptr;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
