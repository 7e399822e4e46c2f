/*
 * Answers what each upgrade track gives now and what its next level costs, without storing a level
 * of its own. Each query reads the level component from the meta context, passes it through
 * Clamped against that track's rows and feeds the result to IsMaxed, Price or Bonus, so a level
 * change shows at the next call. Only the flags for warnings already logged persist between calls.
 */
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"

#include "Engine/Core/Log.h"
#include "Sources/Core/Ecs/Contexts.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {

SimpleUpgradesService::SimpleUpgradesService(Contexts& contexts, const SimpleUpgradesConfig& config,
                                             engine::Log& log)
    : _contexts(contexts)
    , _config(config)
    , _log(log) {}

int SimpleUpgradesService::HealthLevel() const {
    MetaContext& meta = _contexts.meta();
    return Clamped(kHealth, meta.hasSimpleUpgradeMaxHealth() ? meta.simpleUpgradeMaxHealth().level : -1,
                   _config.health);
}

int SimpleUpgradesService::DamageLevel() const {
    MetaContext& meta = _contexts.meta();
    return Clamped(kDamage, meta.hasSimpleUpgradeBaseDamage() ? meta.simpleUpgradeBaseDamage().level : -1,
                   _config.damage);
}

int SimpleUpgradesService::AttackSpeedLevel() const {
    MetaContext& meta = _contexts.meta();
    return Clamped(kAttackSpeed,
                   meta.hasSimpleUpgradeAttackSpeed() ? meta.simpleUpgradeAttackSpeed().level : -1,
                   _config.attackSpeed);
}

// With 5 rows a stored 7 reads as 4; with no rows every level reads as -1. The component itself
// keeps its value.
int SimpleUpgradesService::Clamped(Track track, int level,
                                   const std::vector<SimpleUpgradeLevel>& rows) const {
    const int top = static_cast<int>(rows.size()) - 1;
    const int clamped = std::clamp(level, -1, std::max(top, -1));
    if (clamped != level && !_clampLogged[track]) {
        _clampLogged[track] = true;
        // Indexed by Track, so the order must match that enum.
        static constexpr const char* kNames[] = {"health", "damage", "attackSpeed"};
        _log.Warning(kLogSource, "stored {} level {} lies outside -1 .. {}; read as {}", kNames[track], level,
                     top, clamped);
    }
    return clamped;
}

// A track without rows is maxed from the start, since -1 >= -1.
bool SimpleUpgradesService::IsMaxed(int level, const std::vector<SimpleUpgradeLevel>& rows) {
    return level >= static_cast<int>(rows.size()) - 1;
}

int SimpleUpgradesService::Price(int level, const std::vector<SimpleUpgradeLevel>& rows) {
    // Row k holds the price of reaching k, so level -1 pays rows[0]; past the last row the price
    // is 0.
    const int next = level + 1;
    return next >= 0 && next < static_cast<int>(rows.size()) ? rows[next].price : 0;
}

float SimpleUpgradesService::Bonus(int level, const std::vector<SimpleUpgradeLevel>& rows) {
    if (level < 0 || rows.empty())
        return 0.0f;
    return rows[std::min(level, static_cast<int>(rows.size()) - 1)].bonus;
}

int SimpleUpgradesService::GetHealthBonus() const {
    // Under the default rounding mode 12.5 gives 12 and 13.5 gives 14.
    return static_cast<int>(std::nearbyint(Bonus(HealthLevel(), _config.health)));
}

int SimpleUpgradesService::GetDamageBonus() const {
    return static_cast<int>(std::nearbyint(Bonus(DamageLevel(), _config.damage)));
}

} // namespace Ostrel
