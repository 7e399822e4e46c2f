#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The fixed-step systems that carry a level through its life: tracks from
// the save, requests into chains, the start, progress after a win and its save.
class LevelSystem final : public InjectableFeature {
public:
    explicit LevelSystem(Contexts& contexts);
};

} // namespace Ostrel
