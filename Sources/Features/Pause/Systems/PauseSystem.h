#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the pause feature. They are not written yet: until
// then the group is empty and keeps its place in the list.
class PauseSystem final : public InjectableFeature {
public:
    explicit PauseSystem(Contexts& /*contexts*/)
        : InjectableFeature("PauseSystem") {}
};

} // namespace Ostrel
