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
    if (_contexts.game().isPicked() || !_features->IsFeatureUnlocked(UnlockableFeatureType::Merge))
        return false;
    // Marking changes no membership of the group, but the snapshot keeps the walk plain.
    _livingUnits.GetEntities(_members);
    for (GameEntity* unit : _members) {
        if (!_units->HasNextEvolution(unit->unit().config.get()) || !FillMergeList(*unit))
            continue;
        _mergeList.front()->isPicked(true);
        for (GameEntity* candidate : _mergeList)
            candidate->isMergeCandidate(true);
        return true;
    }
    return false;
}

bool FindUnitsToMergeSystem::FillMergeList(GameEntity& first) {
    _mergeList.clear();
    _mergeList.push_back(&first);
    const UnitConfig* config = first.unit().config.get();
    for (GameEntity* other : _members) {
        if (std::find(_mergeList.begin(), _mergeList.end(), other) != _mergeList.end() ||
            !_units->CanMerge(other->unit().config.get(), config))
            continue;
        _mergeList.push_back(other);
        if (_mergeList.size() == kGroupSize)
            return true;
    }
    return false;
}

} // namespace Ostrel
