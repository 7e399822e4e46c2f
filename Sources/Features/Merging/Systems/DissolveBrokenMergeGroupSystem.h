#pragma once

#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <vector>

class Contexts;

namespace Ostrel {

class MergeUnitsSystem;

// A marked unit can end before its merge (a purchase on a full ship replaces
// it). The rest of its group then lose Picked and MergeCandidate, so the next
// unit searches afresh instead of merging old and new candidates together.
class DissolveBrokenMergeGroupSystem final : public ecs::IExecuteSystem {
public:
    DissolveBrokenMergeGroupSystem(Contexts& contexts, const MergeUnitsSystem& merge);
    void Execute() override;

private:
    bool IsGroupIntact() const;

    Contexts& _contexts;
    const MergeUnitsSystem& _merge;
    ecs::Group<GameEntity>& _candidates;
    std::vector<GameEntity*> _buffer;
};

} // namespace Ostrel
