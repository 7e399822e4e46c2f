#pragma once

#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

class Contexts;
class GameEntity;

namespace Ostrel {

// Applies the Follow component of game entities every variable step: through
// Position and Rotation (changed in place, no change event) when the parameters
// prefer it and the entity has Position, else through the entity's transform.
class FollowSystem final : public ecs::IExecuteSystem {
public:
    explicit FollowSystem(Contexts& contexts);
    void Execute() override;

private:
    static void FollowWithComponents(GameEntity& entity);

    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _buffer;
};

} // namespace Ostrel
