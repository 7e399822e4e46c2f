#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// The execute system of the timers in the fixed step. It is not written yet:
// until then it does nothing and keeps its place in the list.
class TimerSystem final : public ecs::IExecuteSystem {
public:
    explicit TimerSystem(Contexts& /*contexts*/) {}
    void Execute() override {}
};

} // namespace Ostrel
