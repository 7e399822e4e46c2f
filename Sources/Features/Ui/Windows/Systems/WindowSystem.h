#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The window feature: the stack's start, closes on state changes, then every
// open request and every close request of the step.
class WindowSystem final : public InjectableFeature {
public:
    explicit WindowSystem(Contexts& contexts);
};

} // namespace Ostrel
