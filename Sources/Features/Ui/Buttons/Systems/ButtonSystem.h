#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The button feature: auto-submit, then submits, then hold submits.
class ButtonSystem final : public InjectableFeature {
public:
    explicit ButtonSystem(Contexts& contexts);
};

} // namespace Ostrel
