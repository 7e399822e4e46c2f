#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The fixed step's analytics: the level start, then the level end.
class AnalyticsSystem final : public InjectableFeature {
public:
    explicit AnalyticsSystem(Contexts& contexts);
};

} // namespace Ostrel
