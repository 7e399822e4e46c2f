#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The physics of one fixed step, in order: mirror components for new bodies,
// the end of earlier frames' contact events, gameplay's values into the
// bodies, the world's step, and the bodies' new state back into components.
class PhysicsSystem final : public InjectableFeature {
public:
    explicit PhysicsSystem(Contexts& contexts);
};

} // namespace Ostrel
