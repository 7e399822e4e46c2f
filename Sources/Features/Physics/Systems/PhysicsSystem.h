#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the physics step. They are not written yet: until
// then the group is empty and keeps its place in the list.
class PhysicsSystem final : public InjectableFeature {
public:
    explicit PhysicsSystem(Contexts& /*contexts*/)
        : InjectableFeature("PhysicsSystem") {}
};

} // namespace Ostrel
