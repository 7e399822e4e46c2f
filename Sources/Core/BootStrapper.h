#pragma once

#include "Engine/Core/Signal.h"

namespace Ostrel {

// Runs start-up and raises BootDone once it has finished.
class BootStrapper {
public:
    // Raised once, at the end of start-up. Connections are scoped or bound to
    // an owner, so a handler whose object is gone is never called.
    static engine::Signal<>& BootDone();
};

} // namespace Ostrel
