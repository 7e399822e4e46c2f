#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// The cleanup system of the destroyed-entity sweep in the variable step. It is not written yet:
// until then it does nothing and keeps its place in the list.
class DestroyedInputEntitiesCleanupSystem final : public ecs::ICleanupSystem {
public:
    explicit DestroyedInputEntitiesCleanupSystem(Contexts& /*contexts*/) {}
    void Cleanup() override {}
};

} // namespace Ostrel
