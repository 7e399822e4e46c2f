#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the enemies. They are not written yet: until
// then the group is empty and keeps its place in the list.
class EnemyVariableStepSystem final : public InjectableFeature {
public:
    explicit EnemyVariableStepSystem(Contexts& /*contexts*/)
        : InjectableFeature("EnemyVariableStepSystem") {}
};

} // namespace Ostrel
