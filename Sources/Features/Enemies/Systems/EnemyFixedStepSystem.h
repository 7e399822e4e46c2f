#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the enemies. They are not written yet: until
// then the group is empty and keeps its place in the list.
class EnemyFixedStepSystem final : public InjectableFeature {
public:
    explicit EnemyFixedStepSystem(Contexts& /*contexts*/)
        : InjectableFeature("EnemyFixedStepSystem") {}
};

} // namespace Ostrel
