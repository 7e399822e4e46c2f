/*
 * Looks for three units that can merge whenever a unit is added, and marks them for the merge.
 * Search reads the living units into _members, then tries them in turn as the first of a group,
 * while FillMergeList collects the partners as indices into _members. The services come from Init,
 * which has to run before the first search.
 */
#include "Sources/Features/Merging/Systems/FindUnitsToMergeSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <algorithm>

namespace Ostrel {

FindUnitsToMergeSystem::FindUnitsToMergeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts)
    , _livingUnits(
          contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Unit()}).NoneOf({GameMatcher::Dead()}))) {
    _mergeList.reserve(kGroupSize);
}

void FindUnitsToMergeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<UnitsService>(), context.Resolve<UnlockableFeatureService>());
}

std::unique_ptr<ecs::Collector<GameEntity>>
FindUnitsToMergeSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::Unit(), ecs::GroupEvent::Added);
}

void FindUnitsToMergeSystem::Execute(const std::vector<GameEntity*>& /*entities*/) {
    Search();
}

bool FindUnitsToMergeSystem::Search() {
    // A Picked unit means that a group is already marked, so one group is handled at a time.
    if (_contexts.game().isPicked() || !_features->IsFeatureUnlocked(UnlockableFeatureType::Merge))
        return false;
    // Every pair may be looked at: the merge rules are read once per unit, as
    // bits where the trees allow, and the pairs are compared on those.
    const bool byBits = _units->MergeLevelsFitBits();
    const std::uint64_t withNext = byBits ? _units->GetLevelsWithNextEvolution() : 0;
    _members.clear();
    for (GameEntity* unit : _livingUnits.GetEntities(_entities)) {
        const UnitConfig* config = unit->unit().config.get();
        // Crews repeat their types: an earlier unit of the type already has its bits.
        std::uint64_t levels = 0;
        if (byBits) {
            const auto same = std::find_if(_members.begin(), _members.end(), [config](const Member& member) {
                return member.config == config;
            });
            levels = same != _members.end() ? same->levels : _units->GetMergeLevels(config);
        }
        _members.push_back({unit, config, levels});
    }
    for (std::size_t first = 0; first < _members.size(); ++first) {
        const Member& unit = _members[first];
        const bool hasNext = byBits ? (unit.levels & withNext) != 0 : _units->HasNextEvolution(unit.config);
        if (!hasNext || !FillMergeList(first, byBits))
            continue;
        // The front is the unit the group was built around; MergeUnitsSystem puts the result on
        // its slot.
        _members[_mergeList.front()].entity->isPicked(true);
        for (std::size_t candidate : _mergeList)
            _members[candidate].entity->isMergeCandidate(true);
        return true;
    }
    return false;
}

bool FindUnitsToMergeSystem::FillMergeList(std::size_t first, bool byBits) {
    _mergeList.clear();
    _mergeList.push_back(first);
    const Member& unit = _members[first];
    // Starts from 0, not first + 1: an earlier unit may have failed as a first for lack of a next
    // evolution and still serve as a partner. With first = 1 and units 0 and 2 matching, the list
    // becomes 1, 0, 2.
    for (std::size_t other = 0; other < _members.size(); ++other) {
        if (other == first)
            continue;
        // Partners are compared with the first unit, not with one another. Levels 0110 and 0100
        // share a bit, so those two merge.
        const bool merges = byBits ? (_members[other].levels & unit.levels) != 0
                                   : _units->CanMerge(_members[other].config, unit.config);
        if (!merges)
            continue;
        _mergeList.push_back(other);
        if (_mergeList.size() == kGroupSize)
            return true;
    }
    // The list may be partly filled here; it counts only after a true result.
    return false;
}

} // namespace Ostrel
