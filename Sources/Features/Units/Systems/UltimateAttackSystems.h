// The captain's ultimate: its recharge and damage, the attack itself and the
// shortened first recharge while its tutorial is pending.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class CaptainConfig;
class FrameTimer;
class GameplayObjectPoolService;
class OnboardingService;
class PerksService;
class SimpleUpgradesService;
class UnitsService;
class UnlockableFeatureService;

// The numbers the button and the attack share.
struct UltimateNumbers {
    // ultimateRefreshTime / (max(refresh perks, 1) + recharge upgrade + Chiefmates).
    static float RechargeTime(const CaptainConfig& config, const PerksService& perks,
                              const SimpleUpgradesService& upgrades, const UnitsService& units);
    // ultimateDamage + the damage perks truncated to an int + the damage upgrade.
    static int Damage(const CaptainConfig& config, const PerksService& perks,
                      const SimpleUpgradesService& upgrades);
};

// Fires once however many requests came together: damages every living enemy
// within the horizontal band around the captain, returns the harpoons in it to
// the pool and restarts the recharge. Without a living captain it does nothing.
class UltimateAttackSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "UltimateAttackSystem";

    explicit UltimateAttackSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const CaptainConfig& config, const PerksService& perks, const SimpleUpgradesService& upgrades,
              const FrameTimer& timer, GameplayObjectPoolService* pool, engine::Log& log) {
        _config = &config;
        _perks = &perks;
        _upgrades = &upgrades;
        _timer = &timer;
        _pool = pool;
        _log = &log;
    }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.isUltimateAttackRequest(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    Contexts& _contexts;
    const CaptainConfig* _config = nullptr;
    const PerksService* _perks = nullptr;
    const SimpleUpgradesService* _upgrades = nullptr;
    const FrameTimer* _timer = nullptr;
    GameplayObjectPoolService* _pool = nullptr;
    engine::Log* _log = nullptr;
    ecs::Group<GameEntity>& _livingEnemies;
    ecs::Group<GameEntity>& _harpoons;
    std::vector<GameEntity*> _enemyBuffer;
    std::vector<GameEntity*> _harpoonBuffer;
};

// On levels up to the ultimate's unlock level, while its tutorial is pending,
// the first recharge on entering Gameplay is cut to the tutorial's time.
class UltimateRefreshTimeForTutorialSystem final : public EnterGameStateSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "UltimateRefreshTimeForTutorialSystem";
    static constexpr std::string_view kTutorialKey = "UltimateAttackButtonTutorial";

    explicit UltimateRefreshTimeForTutorialSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const CaptainConfig& config, const UnlockableFeatureService& features,
              OnboardingService& onboarding, const FrameTimer& timer, engine::Log& log) {
        _config = &config;
        _features = &features;
        _onboarding = &onboarding;
        _timer = &timer;
        _log = &log;
    }

protected:
    void OnEnter(GameState previous) override;

private:
    const CaptainConfig* _config = nullptr;
    const UnlockableFeatureService* _features = nullptr;
    OnboardingService* _onboarding = nullptr;
    const FrameTimer* _timer = nullptr;
    engine::Log* _log = nullptr;
    bool _warnedWithoutCaptain = false;
};

} // namespace Ostrel
