/*
 * Works out the ultimate's recharge and damage, fires it, and shortens its recharge during the
 * tutorial. A request entity triggers UltimateAttackSystem, which measures a band along x from the
 * captain, damages the living enemies in it, despawns the harpoons in it and stamps the captain's
 * last attack time. The tutorial system writes the same timestamp when Gameplay is entered, set
 * back into the past. That timestamp on the captain is the state the two systems share, and both
 * need Init or Inject to have run first.
 */
#include "Sources/Features/Units/Systems/UltimateAttackSystems.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Combat/CombatUtils.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/SceneObjectEntity/EntityTransform.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {

float UltimateNumbers::RechargeTime(const CaptainConfig& config, const PerksService& perks,
                                    const SimpleUpgradesService& upgrades, const UnitsService& units) {
    // The floor of 1 keeps a missing or small perk from lengthening the recharge. With a refresh
    // time of 30, a perk of 0 and bonuses of 0.5 and 0, the result is 30 / (1 + 0.5 + 0) = 20.
    const float perk = std::max(perks.GetPerkBonus(PerkType::UltimateRefreshBoost), 1.0f);
    return config.ultimateRefreshTime /
           (perk + upgrades.GetAttackSpeedBonus() + units.GetUltimateSpeedBonus());
}

int UltimateNumbers::Damage(const CaptainConfig& config, const PerksService& perks,
                            const SimpleUpgradesService& upgrades) {
    // Only the perk's fraction is dropped, before the sum: 50 base damage, a perk of 2.9 and an
    // upgrade of 3 give 50 + 2 + 3 = 55.
    const auto perk = static_cast<int>(std::trunc(perks.GetPerkBonus(PerkType::UltimateDamageBoost)));
    return config.ultimateDamage + perk + upgrades.GetDamageBonus();
}

UltimateAttackSystem::UltimateAttackSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts)
    , _livingEnemies(
          contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Enemy()}).NoneOf({GameMatcher::Dead()})))
    , _harpoons(contexts.game().GetGroup(GameMatcher::Harpoon())) {}

void UltimateAttackSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<CaptainConfig>(), context.Resolve<PerksService>(),
         context.Resolve<SimpleUpgradesService>(), context.Resolve<FrameTimer>(),
         &context.Resolve<GameplayObjectPoolService>(), context.Resolve<engine::Runtime>().log());
}

std::unique_ptr<ecs::Collector<GameEntity>>
UltimateAttackSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::UltimateAttackRequest(), ecs::GroupEvent::Added);
}

// The collected requests are ignored on purpose: they only wake the system, so several in one run
// still make a single shot.
void UltimateAttackSystem::Execute(const std::vector<GameEntity*>& /*entities*/) {
    GameEntity* captain = _contexts.game().captainEntity();
    // The captain may be null here. The check below reads isDead only after a transform was found,
    // so it relies on TransformOf giving null for a null entity.
    const engine::Transform* captainTransform = TransformOf(captain);
    // A click that lands after the level went (or the captain died) has nothing to fire from.
    if (captainTransform == nullptr || captain->isDead()) {
        _log->Info(kLogSource, "an ultimate was asked for without a living captain; nothing fires");
        return;
    }
    const float x0 = captainTransform->position().x;
    // The band is a half-width and its edges count: a captain at x = 2 with a range of 3 reaches
    // from -1 to 5. Height and depth play no part.
    const float band = _config->ultimateHorizontalRange;
    const int damage = UltimateNumbers::Damage(*_config, *_perks, *_upgrades);
    int hit = 0;
    // Damage can change which enemies count as living, so the loop walks a buffered copy of the
    // group.
    for (GameEntity* enemy : _livingEnemies.GetEntities(_enemyBuffer)) {
        const engine::Transform* transform = TransformOf(enemy);
        if (transform != nullptr && std::abs(transform->position().x - x0) <= band) {
            CombatUtils::ApplyDamage(*enemy, damage);
            ++hit;
        }
    }
    _log->Info(kLogSource, "fired: {} damage to {} enemies", damage, hit);
    // Returning a harpoon ends its entity and changes the group: walk a copy.
    for (GameEntity* harpoon : _harpoons.GetEntities(_harpoonBuffer)) {
        const engine::Transform* transform = TransformOf(harpoon);
        if (transform == nullptr || std::abs(transform->position().x - x0) > band ||
            !harpoon->hasSceneObject())
            continue;
        // The scene object may already be gone, and Init accepts a null pool; in either case the
        // harpoon is left as it is.
        if (engine::GameObject* object = harpoon->sceneObject().instance.Get();
            object != nullptr && _pool != nullptr)
            _pool->Despawn(*object);
    }
    // Stamped even when no enemy was hit, while the early return above leaves the recharge
    // untouched.
    captain->ReplaceLastAttackTimestamp(_timer->ScaledTime());
}

UltimateRefreshTimeForTutorialSystem::UltimateRefreshTimeForTutorialSystem(Contexts& contexts)
    : EnterGameStateSystem(contexts, GameState::Gameplay) {}

void UltimateRefreshTimeForTutorialSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<CaptainConfig>(), context.Resolve<UnlockableFeatureService>(),
         context.Resolve<OnboardingService>(), context.Resolve<FrameTimer>(),
         context.Resolve<engine::Runtime>().log());
}

void UltimateRefreshTimeForTutorialSystem::OnEnter(GameState /*previous*/) {
    if (!_features->IsFeatureUnlocked(UnlockableFeatureType::UltimateAttack) ||
        _onboarding->IsTutorialFinished(kTutorialKey))
        return;
    MetaContext& meta = _contexts.meta();
    // The absolute level index needs both the zone and the level, so without either one the normal
    // recharge stays.
    if (!meta.hasLoadedZone() || !meta.hasLoadedLevel() || !meta.loadedZone().zoneList)
        return;
    // The loaded level's index counts within its zone, while the unlock level is compared as a
    // count across zones, so it is converted first.
    const int absolute = meta.loadedZone().zoneList->GetAbsoluteIndexOfLevel(meta.loadedZone().index,
                                                                             meta.loadedLevel().index);
    // The unlock level itself still gets the short recharge: with an unlock level of 4, absolute
    // index 4 passes and 5 returns.
    if (_features->GetFeatureUnlockLevel(UnlockableFeatureType::UltimateAttack) < absolute)
        return;
    GameEntity* captain = _contexts.game().captainEntity();
    if (captain == nullptr) {
        // The flag is not reset in this system, so the warning appears once however often Gameplay
        // is entered.
        if (!_warnedWithoutCaptain)
            _log->Warning(kLogSource, "Gameplay without a captain: no ultimate to recharge");
        _warnedWithoutCaptain = true;
        return;
    }
    // Moves the last attack into the past so that only the tutorial's time is left of a full
    // recharge. With times of 30 and 5 at clock 100, the stamp is 100 - 25 = 75, and 30 counted
    // from there ends at 105.
    captain->ReplaceLastAttackTimestamp(_timer->ScaledTime() -
                                        (_config->ultimateRefreshTime - _config->tutorialRefreshTime));
}

} // namespace Ostrel
