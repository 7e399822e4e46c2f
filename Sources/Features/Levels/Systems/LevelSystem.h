#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of level loading and progression. They are not written yet: until
// then the group is empty and keeps its place in the list.
class LevelSystem final : public InjectableFeature {
public:
    explicit LevelSystem(Contexts& /*contexts*/)
        : InjectableFeature("LevelSystem") {}
};

} // namespace Ostrel
