/*
 * Moves the three upgrade levels between storage and the meta context and applies the health one
 * to the captain. Loading puts the components in place; after that a level change wakes the
 * reactive systems, which ignore the entities handed to them and read the current state instead.
 * Init must have supplied the services before Initialize or Execute runs, because both work
 * through those pointers.
 */
#include "Sources/Features/Upgrades/Systems/UpgradeLevelsSystems.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

void LoadUpgradeLevelsSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>());
}

void LoadUpgradeLevelsSystem::Initialize() {
    MetaContext& meta = _contexts.meta();
    // The default -1 means nothing bought, so the components exist even on a first run and level 0
    // already stands for one purchase.
    meta.ReplaceSimpleUpgradeMaxHealth(_storage->GetInt(kSimpleHealthLevelKey, -1));
    meta.ReplaceSimpleUpgradeBaseDamage(_storage->GetInt(kSimpleDamageLevelKey, -1));
    meta.ReplaceSimpleUpgradeAttackSpeed(_storage->GetInt(kSimpleAttackSpeedLevelKey, -1));
}

UpgradeHealthSystem::UpgradeHealthSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void UpgradeHealthSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<CaptainConfig>(), context.Resolve<SimpleUpgradesService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
UpgradeHealthSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::SimpleUpgradeMaxHealth(), ecs::GroupEvent::Added);
}

void UpgradeHealthSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    GameEntity* captain = _contexts.game().captainEntity();
    if (captain == nullptr)
        return;
    // The total is rebuilt from the base value, not added to the current maximum, so repeated runs
    // give the same figure: base 100 with bonus 25 stays 125.
    const int health = _config->captainHealth + _upgrades->GetHealthBonus();
    captain->ReplaceMaxHealth(health);
    if (!captain->isDead())
        captain->ReplaceHealth(health);
}

SaveUpgradeLevelsSystem::SaveUpgradeLevelsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void SaveUpgradeLevelsSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
SaveUpgradeLevelsSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(
        MetaMatcher::AnyOf({MetaMatcher::SimpleUpgradeMaxHealth(), MetaMatcher::SimpleUpgradeBaseDamage(),
                            MetaMatcher::SimpleUpgradeAttackSpeed()}),
        ecs::GroupEvent::Added);
}

void SaveUpgradeLevelsSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // The component's raw level is written, not the clamped one the service reports, so a level
    // above the config's last row stays in storage as it is. A missing component is written as -1,
    // the value loading falls back to.
    _storage->SetInt(kSimpleHealthLevelKey,
                     meta.hasSimpleUpgradeMaxHealth() ? meta.simpleUpgradeMaxHealth().level : -1);
    _storage->SetInt(kSimpleDamageLevelKey,
                     meta.hasSimpleUpgradeBaseDamage() ? meta.simpleUpgradeBaseDamage().level : -1);
    _storage->SetInt(kSimpleAttackSpeedLevelKey,
                     meta.hasSimpleUpgradeAttackSpeed() ? meta.simpleUpgradeAttackSpeed().level : -1);
}

} // namespace Ostrel
