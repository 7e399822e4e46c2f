#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The fixed step systems of the graphics quality settings: the level, its
// profile, energy-save and 120 Hz mode, applied to the renderer and stored.
class QualitySystem final : public InjectableFeature {
public:
    explicit QualitySystem(Contexts& contexts);
};

} // namespace Ostrel
