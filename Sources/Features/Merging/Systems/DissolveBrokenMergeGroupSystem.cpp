/*
 * Checks on each Execute whether the marks set by the search still form a whole group, and clears
 * them when they do not, so that FindUnitsToMergeSystem can search again.
 */
#include "Sources/Features/Merging/Systems/DissolveBrokenMergeGroupSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Merging/Systems/FindUnitsToMergeSystem.h"
#include "Sources/Features/Merging/Systems/MergeUnitsSystem.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

DissolveBrokenMergeGroupSystem::DissolveBrokenMergeGroupSystem(Contexts& contexts,
                                                               const MergeUnitsSystem& merge)
    : _contexts(contexts)
    , _merge(merge)
    , _candidates(contexts.game().GetGroup(GameMatcher::MergeCandidate())) {}

bool DissolveBrokenMergeGroupSystem::IsGroupIntact() const {
    const GameEntity* picked = _contexts.game().pickedEntity();
    // The picked unit must itself be a candidate, so the three counted include it.
    return picked != nullptr && picked->isMergeCandidate() && picked->hasUnit() &&
           _candidates.count() == FindUnitsToMergeSystem::kGroupSize;
}

void DissolveBrokenMergeGroupSystem::Execute() {
    GameContext& game = _contexts.game();
    // During a merge the candidates leave one by one, so a smaller group is expected then.
    if ((_candidates.count() == 0 && !game.isPicked()) || _merge.IsMerging() || IsGroupIntact())
        return;
    for (GameEntity* candidate : _candidates.GetEntities(_buffer))
        candidate->isMergeCandidate(false);
    // Search gives up at once while a unit is Picked.
    if (GameEntity* picked = game.pickedEntity())
        picked->isPicked(false);
}

} // namespace Ostrel
