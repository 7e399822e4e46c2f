#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// The cleanup system of the destroyed-entity sweep in the fixed step. It is not written yet:
// until then it does nothing and keeps its place in the list.
class DestroyedGameEntitiesCleanupSystem final : public ecs::ICleanupSystem {
public:
    explicit DestroyedGameEntitiesCleanupSystem(Contexts& /*contexts*/) {}
    void Cleanup() override {}
};

} // namespace Ostrel
