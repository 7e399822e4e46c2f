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
    ~UnitsService();
    UnitsService(const UnitsService&) = delete;
    UnitsService& operator=(const UnitsService&) = delete;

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
    // Marks the bard list stale when the living crew or anyone's specialization changes.
    class CrewWatch final : public ecs::IGroupObserver {
    public:
        explicit CrewWatch(bool& stale)
            : _stale(stale) {}
        void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override { _stale = true; }
        void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override { _stale = true; }
        void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*,
                             ecs::IComponent*) override {
            _stale = true;
        }
        void OnGroupDestroyed(ecs::GroupBase& group) override;

        ecs::GroupBase* livingUnits = nullptr;
        ecs::GroupBase* specialized = nullptr;

    private:
        bool& _stale;
    };

    // The bards among the living units, in the crew's order.
    const std::vector<const BardConfig*>& Bards() const;

    Contexts& _contexts;
    const UnitsConfig& _config;
    FeatureUnlocked _isFeatureUnlocked;
    PersistentResourcesService& _persistentResources;
    engine::Random& _random;
    ecs::Group<GameEntity>& _livingUnits;
    std::vector<const std::string*> _candidates;
    // Every cooldown check asks the attack speed multiplier; the bards are
    // found again only after the crew changed, and their bonuses read at
    // each ask.
    mutable std::vector<const BardConfig*> _bards;
    mutable bool _bardsStale = true;
    CrewWatch _crewWatch{_bardsStale};
};

} // namespace Ostrel
