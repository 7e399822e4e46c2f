#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The camera helpers of the variable step: the player's orbit, then the
// joystick's alignment with it.
class CameraSystem final : public InjectableFeature {
public:
    explicit CameraSystem(Contexts& contexts);
};

} // namespace Ostrel
