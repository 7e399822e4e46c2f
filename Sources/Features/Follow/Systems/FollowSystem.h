#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// The execute system of the follow feature in the variable step. It is not written yet:
// until then it does nothing and keeps its place in the list.
class FollowSystem final : public ecs::IExecuteSystem {
public:
    explicit FollowSystem(Contexts& /*contexts*/) {}
    void Execute() override {}
};

} // namespace Ostrel
