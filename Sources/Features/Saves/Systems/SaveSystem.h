#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the game save systems. They are not written yet: until
// then the group is empty and keeps its place in the list.
class SaveSystem final : public InjectableFeature {
public:
    explicit SaveSystem(Contexts& /*contexts*/)
        : InjectableFeature("SaveSystem") {}
};

} // namespace Ostrel
