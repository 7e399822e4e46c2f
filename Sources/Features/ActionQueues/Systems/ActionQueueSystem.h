#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/ActionQueues/Systems/LoadingScreenQueueSystem.h"

#include <memory>

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the action queues. The queues themselves
// are not written yet; the loading screen's reports its (always empty) queue
// done so that the loading transition uncovers.
class ActionQueueSystem final : public InjectableFeature {
public:
    explicit ActionQueueSystem(Contexts& contexts)
        : InjectableFeature("ActionQueueSystem") {
        Add(std::make_unique<LoadingScreenQueueSystem>(contexts));
    }
};

} // namespace Ostrel
