/*
 * Keeps the game context's group of speed modifiers and adds up their values on each call, so
 * modifiers added or removed count from the next query.
 */
#include "Sources/Features/Ship/Services/ShipService.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

ShipService::ShipService(Contexts& contexts)
    : _modifiers(contexts.game().GetGroup(GameMatcher::ShipSpeedModifier())) {}

float ShipService::GetSpeedSumModifiers() const {
    float sum = 0.0f;
    for (GameEntity* entity : _modifiers.GetEntities())
        sum += entity->shipSpeedModifier().value;
    return sum;
}

} // namespace Ostrel
