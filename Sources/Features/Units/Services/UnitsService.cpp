/*
 * Answers questions about the living crew, merging and unit upgrades from the entity groups, the
 * units config and the stored upgrade levels. Bards are cached: CrewWatch observes two groups and
 * marks the list stale, and Bards() refills it at the next ask. The other crew queries walk the
 * living units each time. Merge rules are searched in the config's families of levels, either
 * directly or as bit masks, and the upgrade queries all build on GetUnitUpgradeLevel.
 */
#include "Sources/Features/Units/Services/UnitsService.h"

#include "Engine/Core/Random.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <algorithm>

namespace Ostrel {

UnitsService::UnitsService(Contexts& contexts, const UnitsConfig& config, FeatureUnlocked isFeatureUnlocked,
                           PersistentResourcesService& persistentResources, engine::Random& random)
    : _contexts(contexts)
    , _config(config)
    , _isFeatureUnlocked(std::move(isFeatureUnlocked))
    , _persistentResources(persistentResources)
    , _random(random)
    , _livingUnits(
          contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Unit()}).NoneOf({GameMatcher::Dead()}))) {
    // The watch keeps its own pointers to the groups so that it can forget one that is destroyed
    // before the service.
    _crewWatch.livingUnits = &_livingUnits;
    _livingUnits.AddObserver(_crewWatch);
    // Any holder of a specialization: a replace tells the group, not the crew's.
    auto& specialized = contexts.game().GetGroup(GameMatcher::Specialization());
    _crewWatch.specialized = &specialized;
    specialized.AddObserver(_crewWatch);
}

// A group destroyed earlier has set its pointer to null, so the observer is removed only from
// groups that still exist.
UnitsService::~UnitsService() {
    if (_crewWatch.livingUnits != nullptr)
        _crewWatch.livingUnits->RemoveObserver(_crewWatch);
    if (_crewWatch.specialized != nullptr)
        _crewWatch.specialized->RemoveObserver(_crewWatch);
}

// Once livingUnits is null the _livingUnits reference must not be used, which is why Bards() tests
// the pointer first.
void UnitsService::CrewWatch::OnGroupDestroyed(ecs::GroupBase& group) {
    if (&group == livingUnits)
        livingUnits = nullptr;
    if (&group == specialized)
        specialized = nullptr;
    _stale = true;
}

const std::vector<const BardConfig*>& UnitsService::Bards() const {
    if (_crewWatch.livingUnits == nullptr) { // the context is gone, and its crew with it
        _bards.clear();
        return _bards;
    }
    // Without the specialization group nobody reports a change, so the list is then rebuilt at
    // every ask.
    if (!_bardsStale && _crewWatch.specialized != nullptr)
        return _bards;
    _bards.clear();
    // The list holds raw pointers into configs owned by the units. They are good only until a
    // specialization changes, and the stale flag forces a refill before they are read again.
    for (GameEntity* unit : _livingUnits)
        if (unit->hasSpecialization())
            if (const auto* bard = dynamic_cast<const BardConfig*>(unit->specialization().config.get()))
                _bards.push_back(bard);
    _bardsStale = false;
    return _bards;
}

// Bonuses add up rather than multiply: two bards with 0.25 and 0.5 give 1.75, and a crew without
// bards gives 1.
float UnitsService::GetAttackSpeedMultiplier() const {
    // Summed in the crew's order at each ask, so a bonus changed in place counts at once.
    float multiplier = 1.0f;
    for (const BardConfig* bard : Bards())
        multiplier += bard->attackSpeedBonus;
    return multiplier;
}

// Starts at zero, unlike the attack speed multiplier, so no chiefmate means a bonus of 0.
float UnitsService::GetUltimateSpeedBonus() const {
    float bonus = 0.0f;
    for (GameEntity* unit : _livingUnits)
        if (unit->hasSpecialization())
            if (const auto* mate = dynamic_cast<const ChiefmateConfig*>(unit->specialization().config.get()))
                bonus += mate->ultimateSpeedBonus;
    return bonus;
}

// The crew's weight is the index into the price list, held at the last price. Two plain units and
// one special one weigh 5: with four prices that gives the price at index 3, and an empty crew
// gives the first.
int UnitsService::GetRandomUnitPrice() const {
    if (_config.randomUnitPrices.empty())
        return 0;
    int weight = 0;
    for (GameEntity* unit : _livingUnits) {
        const auto& config = unit->unit().config;
        // The configured specialization counts, not the current one; none weighs as a special unit.
        const bool plain =
            config && dynamic_cast<const EmptySpecializationConfig*>(config->specialization.get());
        weight += plain ? 1 : 3;
    }
    const int last = static_cast<int>(_config.randomUnitPrices.size()) - 1;
    return _config.randomUnitPrices[std::clamp(weight, 0, last)];
}

// Returns a reference to the config's own string, or to a static empty one, so nothing temporary
// is referred to. An entry listed twice is twice as likely.
const std::string& UnitsService::GetRandomUnitTemplate() {
    static const std::string kNone;
    _candidates.clear();
    // Entries without a unit are skipped; the feature check is asked only for unlockable ones.
    for (const RandomUnit& entry : _config.randomUnitTemplates)
        if (entry.unit && (!entry.isUnlockable || _isFeatureUnlocked(entry.unlockWithFeature)))
            _candidates.push_back(&entry.unit->templateId);
    if (_candidates.empty())
        return kNone;
    return *_candidates[_random.Range(0, static_cast<int>(_candidates.size()))];
}

namespace {

// Compares addresses, so a separate config with equal contents does not count as listed.
bool Lists(const EvolutionLevel& level, const UnitConfig* config) {
    return std::any_of(level.evolutionAlternatives.begin(), level.evolutionAlternatives.end(),
                       [&](const auto& alternative) { return alternative.get() == config; });
}

} // namespace

// Both configs must stand in the same level of the same family; a listed config also merges with
// itself. Whether a next level exists is not looked at here.
bool UnitsService::CanMerge(const UnitConfig* unitA, const UnitConfig* unitB) const {
    for (const MergingList& family : _config.merging)
        for (const EvolutionLevel& level : family.evolutionTree)
            if (Lists(level, unitA) && Lists(level, unitB))
                return true;
    return false;
}

bool UnitsService::HasNextEvolution(const UnitConfig* config) const {
    // The bound is i + 1 < size because size - 1 would wrap around for an empty tree. An empty
    // next level does not end the search, as a later family may still offer one.
    for (const MergingList& family : _config.merging)
        for (std::size_t i = 0; i + 1 < family.evolutionTree.size(); ++i)
            if (Lists(family.evolutionTree[i], config) &&
                !family.evolutionTree[i + 1].evolutionAlternatives.empty())
                return true;
    return false;
}

std::uint64_t UnitsService::GetMergeLevels(const UnitConfig* config) const {
    std::uint64_t levels = 0;
    std::size_t bit = 0;
    for (const MergingList& family : _config.merging)
        for (const EvolutionLevel& level : family.evolutionTree) {
            // Shifting a 64-bit value by 64 or more is undefined, so later levels get no bit. The
            // counter advances for unlisted levels too: families of 3 and 2 levels take bits 0 to
            // 2 and 3 to 4.
            if (bit < 64 && Lists(level, config))
                levels |= std::uint64_t{1} << bit;
            ++bit;
        }
    return levels;
}

// Must number the levels exactly as GetMergeLevels does. For families of 3 and 2 filled levels,
// bits 0, 1 and 3 are set, since the last level of each family has no successor.
std::uint64_t UnitsService::GetLevelsWithNextEvolution() const {
    std::uint64_t levels = 0;
    std::size_t bit = 0;
    for (const MergingList& family : _config.merging)
        for (std::size_t i = 0; i < family.evolutionTree.size(); ++i, ++bit)
            if (bit < 64 && i + 1 < family.evolutionTree.size() &&
                !family.evolutionTree[i + 1].evolutionAlternatives.empty())
                levels |= std::uint64_t{1} << bit;
    return levels;
}

bool UnitsService::MergeLevelsFitBits() const {
    std::size_t count = 0;
    for (const MergingList& family : _config.merging)
        count += family.evolutionTree.size();
    return count <= 64;
}

const std::vector<std::shared_ptr<UnitConfig>>*
UnitsService::GetEvolutionAlternatives(const UnitConfig* mergedConfig) const {
    // Stops at the first listing that has a next level, even if that level is empty, so a non-null
    // result may still hold no alternatives.
    for (const MergingList& family : _config.merging)
        for (std::size_t i = 0; i + 1 < family.evolutionTree.size(); ++i)
            if (Lists(family.evolutionTree[i], mergedConfig))
                return &family.evolutionTree[i + 1].evolutionAlternatives;
    return nullptr;
}

// Level 0 stands for the first entry of upgrades->levels, so -1 means not even that one is
// reached.
int UnitsService::GetUnitUpgradeLevel(const UnitConfig& config) const {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasUnitsUpgradeLevels() || !meta.unitsUpgradeLevels().value)
        return -1;
    const auto& levels = *meta.unitsUpgradeLevels().value;
    const auto found = levels.find(config.ID);
    return found == levels.end() ? -1 : found->second;
}

// With three levels, 2 is the maximum. A unit without upgrades has a count of 0 and is maxed at -1
// already.
bool UnitsService::IsUnitUpgradeMaxed(const UnitConfig& config) const {
    const int count = config.upgrades ? static_cast<int>(config.upgrades->levels.size()) : 0;
    return GetUnitUpgradeLevel(config) >= count - 1;
}

bool UnitsService::IsUnitUnlocked(const UnitConfig& config) const {
    return _isFeatureUnlocked(config.unlockableFeatureType);
}

Resource UnitsService::GetUnitUpgradePrice(const UnitConfig& config) const {
    // A unit with no stored level gets index 0, the price of its first upgrade. Past the end the
    // price is zero, which does not mean that an upgrade can be had.
    const int next = GetUnitUpgradeLevel(config) + 1;
    if (config.upgrades && next >= 0 && next < static_cast<int>(config.upgrades->levels.size()))
        return config.upgrades->levels[next].price;
    return Resource(ResourceType::SoftCurrency, 0);
}

int UnitsService::GetCurrentUnitUpgradePower(const UnitConfig& config) const {
    if (!config.upgrades)
        return 0;
    const int level = GetUnitUpgradeLevel(config);
    const int count = static_cast<int>(config.upgrades->levels.size());
    if (level < 0 || count == 0)
        return config.upgrades->startingGeneralPower;
    // A stored level beyond the list, say 5 with three entries, uses the last one.
    return config.upgrades->levels[std::min(level, count - 1)].generalPower;
}

bool UnitsService::IsUpgradeAvailableForUnit(const UnitConfig& config) const {
    // The maxed test has to be here because a maxed unit's price is zero and says nothing about an
    // upgrade being left.
    return !IsUnitUpgradeMaxed(config) && IsUnitUnlocked(config) &&
           _persistentResources.HasAmount(GetUnitUpgradePrice(config));
}

} // namespace Ostrel
