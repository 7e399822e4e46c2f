#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The fixed step's action queues: panels, game states, windows, the loading screen.
class ActionQueueSystem final : public InjectableFeature {
public:
    explicit ActionQueueSystem(Contexts& contexts);
};

} // namespace Ostrel
