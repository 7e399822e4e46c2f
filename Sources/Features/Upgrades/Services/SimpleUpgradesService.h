#pragma once

#include "Sources/Features/Upgrades/Config/SimpleUpgradesConfig.h"

#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

// Turns the captain's upgrade levels into bonuses and prices. A track whose
// level component is missing reads -1; a level outside -1 .. rows - 1 is
// clamped into it, logged once per track.
class SimpleUpgradesService {
public:
    static constexpr std::string_view kLogSource = "SimpleUpgradesService";

    SimpleUpgradesService(Contexts& contexts, const SimpleUpgradesConfig& config, engine::Log& log);

    bool IsHealthMaxed() const { return IsMaxed(HealthLevel(), _config.health); }
    bool IsDamageMaxed() const { return IsMaxed(DamageLevel(), _config.damage); }
    bool IsAttackSpeedMaxed() const { return IsMaxed(AttackSpeedLevel(), _config.attackSpeed); }
    int GetHealthPrice() const { return Price(HealthLevel(), _config.health); }
    int GetDamagePrice() const { return Price(DamageLevel(), _config.damage); }
    int GetAttackSpeedPrice() const { return Price(AttackSpeedLevel(), _config.attackSpeed); }
    // Rounded to the nearest int, halves to the even neighbour.
    int GetHealthBonus() const;
    int GetDamageBonus() const;
    float GetAttackSpeedBonus() const { return Bonus(AttackSpeedLevel(), _config.attackSpeed); }

private:
    enum Track { kHealth, kDamage, kAttackSpeed };

    int HealthLevel() const;
    int DamageLevel() const;
    int AttackSpeedLevel() const;
    int Clamped(Track track, int level, const std::vector<SimpleUpgradeLevel>& rows) const;
    static bool IsMaxed(int level, const std::vector<SimpleUpgradeLevel>& rows);
    static int Price(int level, const std::vector<SimpleUpgradeLevel>& rows);
    static float Bonus(int level, const std::vector<SimpleUpgradeLevel>& rows);

    Contexts& _contexts;
    const SimpleUpgradesConfig& _config;
    engine::Log& _log;
    mutable bool _clampLogged[3] = {false, false, false};
};

} // namespace Ostrel
