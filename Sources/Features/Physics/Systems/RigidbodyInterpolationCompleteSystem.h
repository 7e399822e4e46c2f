#pragma once

#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <vector>

class Contexts;

namespace Ostrel {

// First in the fixed step: puts interpolated transforms back on the latest
// physics pose, so the step starts from the true state.
class RigidbodyInterpolationCompleteSystem final : public ecs::IExecuteSystem {
public:
    explicit RigidbodyInterpolationCompleteSystem(Contexts& contexts);
    void Execute() override;

private:
    std::vector<GameEntity*> _buffer;
    Contexts& _contexts;
    ecs::Group<GameEntity>& _group;
};

} // namespace Ostrel
