#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// Ends the run with Success when the ship enters the finish line during
// Gameplay. The trigger events it reacts to are not written yet: until then
// the system does nothing and keeps its place in the game-state group.
class WinAtFinishLineSystem final : public ecs::IExecuteSystem {
public:
    explicit WinAtFinishLineSystem(Contexts& /*contexts*/) {}
    void Execute() override {}
};

} // namespace Ostrel
