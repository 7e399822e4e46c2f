#pragma once

#include "Engine/Ecs/Group.h"
#include "Sources/Generated/Game/GameEntity.h"

class Contexts;

namespace Ostrel {

// Sums what the game context holds against the ship's speed.
class ShipService {
public:
    explicit ShipService(Contexts& contexts);

    // The sum of every speed modifier, 0 with none.
    float GetSpeedSumModifiers() const;

private:
    ecs::Group<GameEntity>& _modifiers;
};

} // namespace Ostrel
