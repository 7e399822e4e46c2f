#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The fixed-step systems of the saga map, after the level feature.
class SagaMapSystem final : public InjectableFeature {
public:
    explicit SagaMapSystem(Contexts& contexts);
};

} // namespace Ostrel
