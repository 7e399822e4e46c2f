#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The detection systems of the input step, in order: activity, role clearing
// and assignment, taps, swipes, drags and the joystick; then the touch
// drawing, which only initialises here and draws in the late update.
class InputDetectionSystem final : public InjectableFeature {
public:
    explicit InputDetectionSystem(Contexts& contexts);
};

} // namespace Ostrel
