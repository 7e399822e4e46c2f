#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The pause feature: a run starts unpaused, requests set the pause flag, the
// flag drives the game's time scale, and leaving play restores it.
class PauseSystem final : public InjectableFeature {
public:
    explicit PauseSystem(Contexts& contexts);
};

} // namespace Ostrel
