#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of combat. They are not written yet: until
// then the group is empty and keeps its place in the list.
class CombatSystem final : public InjectableFeature {
public:
    explicit CombatSystem(Contexts& /*contexts*/)
        : InjectableFeature("CombatSystem") {}
};

} // namespace Ostrel
