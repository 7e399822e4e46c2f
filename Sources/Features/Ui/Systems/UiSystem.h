#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The fixed-step systems of the user interface: buttons before windows, so a
// window request made by a button callback is applied in the same step.
class UiSystem final : public InjectableFeature {
public:
    explicit UiSystem(Contexts& contexts);
};

} // namespace Ostrel
