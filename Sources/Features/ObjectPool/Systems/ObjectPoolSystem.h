#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the object pools. They are not written yet: until
// then the group is empty and keeps its place in the list.
class ObjectPoolSystem final : public InjectableFeature {
public:
    explicit ObjectPoolSystem(Contexts& /*contexts*/)
        : InjectableFeature("ObjectPoolSystem") {}
};

} // namespace Ostrel
