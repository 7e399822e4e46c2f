#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the analytics. They are not written yet: until
// then the group is empty and keeps its place in the list.
class AnalyticsSystem final : public InjectableFeature {
public:
    explicit AnalyticsSystem(Contexts& /*contexts*/)
        : InjectableFeature("AnalyticsSystem") {}
};

} // namespace Ostrel
