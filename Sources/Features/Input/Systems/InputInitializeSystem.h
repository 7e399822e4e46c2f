#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// The initialize system of the touch input detection in the input step. It is not written yet:
// until then it does nothing and keeps its place in the list.
class InputInitializeSystem final : public ecs::IInitializeSystem {
public:
    explicit InputInitializeSystem(Contexts& /*contexts*/) {}
    void Initialize() override {}
};

} // namespace Ostrel
