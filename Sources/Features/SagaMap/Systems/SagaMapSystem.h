#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the saga map. They are not written yet: until
// then the group is empty and keeps its place in the list.
class SagaMapSystem final : public InjectableFeature {
public:
    explicit SagaMapSystem(Contexts& /*contexts*/)
        : InjectableFeature("SagaMapSystem") {}
};

} // namespace Ostrel
