#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the user interface. They are not written yet: until
// then the group is empty and keeps its place in the list.
class UiSystem final : public InjectableFeature {
public:
    explicit UiSystem(Contexts& /*contexts*/)
        : InjectableFeature("UiSystem") {}
};

} // namespace Ostrel
