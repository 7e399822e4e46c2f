#pragma once

#include "Engine/Locale/DateTime.h"

#include <functional>

namespace engine {

// The device's wall clock in local time, to the second. Only the runner reads
// it (as it reads real time); everything else is handed a clock function.
DateTime LocalNow();

// A local clock to hand to services: the wall clock, or a test's own.
struct LocalClock {
    std::function<DateTime()> now = &LocalNow;

    DateTime Now() const { return now ? now() : LocalNow(); }
};

} // namespace engine
