#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the camera helpers. They are not written yet: until
// then the group is empty and keeps its place in the list.
class CameraSystem final : public InjectableFeature {
public:
    explicit CameraSystem(Contexts& /*contexts*/)
        : InjectableFeature("CameraSystem") {}
};

} // namespace Ostrel
