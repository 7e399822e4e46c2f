#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Sources/Features/Signals/Signal.h"

namespace Ostrel {

// A signal that also carries an object for whoever raises it; the game reads none.
class ParamSignal : public Signal {
public:
    engine::Ref<engine::Object> param;
};

} // namespace Ostrel
