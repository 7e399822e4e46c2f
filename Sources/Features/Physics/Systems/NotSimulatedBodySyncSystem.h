#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// The execute system of the physics step in the fixed step. It is not written yet:
// until then it does nothing and keeps its place in the list.
class NotSimulatedBodySyncSystem final : public ecs::IExecuteSystem {
public:
    explicit NotSimulatedBodySyncSystem(Contexts& /*contexts*/) {}
    void Execute() override {}
};

} // namespace Ostrel
