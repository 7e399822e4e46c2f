#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// The cleanup system of the object pools in the fixed step. It is not written yet:
// until then it does nothing and keeps its place in the list.
class ObjectPoolDespawnSystem final : public ecs::ICleanupSystem {
public:
    explicit ObjectPoolDespawnSystem(Contexts& /*contexts*/) {}
    void Cleanup() override {}
};

} // namespace Ostrel
