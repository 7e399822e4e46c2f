#pragma once

#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

class Contexts;
class InputEntity;

namespace Ostrel {

// Marks each touch Active while it is down, in its press or release frame, or
// until a fixed step has run after it was last active.
class TouchActivitySystem final : public ecs::IExecuteSystem {
public:
    explicit TouchActivitySystem(Contexts& contexts);
    void Execute() override;

private:
    ecs::Group<InputEntity>& _touches;
    std::vector<InputEntity*> _buffer;
};

} // namespace Ostrel
