#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// The initialize system of entity ids and references in the fixed step. It is not written yet:
// until then it does nothing and keeps its place in the list.
class EntityIdAssignSystem final : public ecs::IInitializeSystem {
public:
    explicit EntityIdAssignSystem(Contexts& /*contexts*/) {}
    void Initialize() override {}
};

} // namespace Ostrel
