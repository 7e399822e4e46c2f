#pragma once

#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

class Contexts;
class InputEntity;

namespace Ostrel {

// The last execute system of every fixed step: clears the one-step results of
// the input step (taps, swipes, drags, press and release details, the multi
// tap) once every feature of the step has read them, and marks each touch's
// activity and press as seen by a fixed step.
class InputResetSystem final : public ecs::IExecuteSystem {
public:
    explicit InputResetSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& _contexts;
    ecs::Group<InputEntity>& _touches;
    std::vector<InputEntity*> _buffer;
};

} // namespace Ostrel
