#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the action queues. They are not written yet: until
// then the group is empty and keeps its place in the list.
class ActionQueueSystem final : public InjectableFeature {
public:
    explicit ActionQueueSystem(Contexts& /*contexts*/)
        : InjectableFeature("ActionQueueSystem") {}
};

} // namespace Ostrel
