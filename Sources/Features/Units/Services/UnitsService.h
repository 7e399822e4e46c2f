#pragma once

#include "Engine/Ecs/Group.h"
#include "Sources/Features/Resources/ResourceTypes.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Contexts;

namespace engine {
class Random;
}

namespace Ostrel {

class PersistentResourcesService;

// Read-only queries on the crew: price and draw of a random unit, merge
// rules, specialization bonuses and upgrade levels. Only living units count.
class UnitsService {
public:
    using FeatureUnlocked = std::function<bool(UnlockableFeatureType)>;

    UnitsService(Contexts& contexts, const UnitsConfig& config, FeatureUnlocked isFeatureUnlocked,
                 PersistentResourcesService& persistentResources, engine::Random& random);

    float GetAttackSpeedMultiplier() const;
    float GetUltimateSpeedBonus() const;
    int GetRandomUnitPrice() const;
    // The template id of a random available entry; empty when none is available.
    const std::string& GetRandomUnitTemplate();
    bool CanMerge(const UnitConfig* unitA, const UnitConfig* unitB) const;
    bool HasNextEvolution(const UnitConfig* config) const;
    // The same rules as bits, for searches over many pairs: bit i is set when
    // the i-th level (lists in order, levels in order) has the config among its
    // alternatives, so two configs merge exactly when their bits meet, and one
    // has a next evolution exactly when its bits meet GetLevelsWithNextEvolution().
    // Only while MergeLevelsFitBits(): the bits hold 64 levels.
    std::uint64_t GetMergeLevels(const UnitConfig* config) const;
    std::uint64_t GetLevelsWithNextEvolution() const;
    bool MergeLevelsFitBits() const;
    // The next level's alternatives of the first level listing the config, or null.
    const std::vector<std::shared_ptr<UnitConfig>>*
    GetEvolutionAlternatives(const UnitConfig* mergedConfig) const;
    // The stored upgrade level of a unit type, -1 when it has none.
    int GetUnitUpgradeLevel(const UnitConfig& config) const;
    bool IsUnitUpgradeMaxed(const UnitConfig& config) const;
    bool IsUnitUnlocked(const UnitConfig& config) const;
    Resource GetUnitUpgradePrice(const UnitConfig& config) const;
    int GetCurrentUnitUpgradePower(const UnitConfig& config) const;
    bool IsUpgradeAvailableForUnit(const UnitConfig& config) const;

private:
    Contexts& _contexts;
    const UnitsConfig& _config;
    FeatureUnlocked _isFeatureUnlocked;
    PersistentResourcesService& _persistentResources;
    engine::Random& _random;
    ecs::Group<GameEntity>& _livingUnits;
    std::vector<const std::string*> _candidates;
};

} // namespace Ostrel
