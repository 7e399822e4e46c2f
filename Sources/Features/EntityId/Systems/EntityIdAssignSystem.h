#pragma once

#include "Engine/Ecs/Systems.h"

class Contexts;

namespace Ostrel {

// From its initialisation on, every new game or meta entity gets EntityId = its
// creation index before the creating code sees it. Input and ui entities get none.
class EntityIdAssignSystem final : public ecs::IInitializeSystem {
public:
    explicit EntityIdAssignSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Initialize() override;

private:
    Contexts& _contexts;
};

} // namespace Ostrel
