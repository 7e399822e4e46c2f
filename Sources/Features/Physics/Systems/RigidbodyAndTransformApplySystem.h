#pragma once

#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <vector>

class Contexts;

namespace Ostrel {

// Hands what gameplay wrote into Position, Rotation, Velocity and
// AngularVelocity to the bodies (placed directly, not moved through the
// simulation), or to the transforms of entities without a body.
class RigidbodyAndTransformApplySystem final : public ecs::IExecuteSystem {
public:
    explicit RigidbodyAndTransformApplySystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& _contexts;
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _buffer;
};

} // namespace Ostrel
