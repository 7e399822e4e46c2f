#pragma once

#include "Engine/Locale/DateTime.h"

namespace engine {

// The device's wall clock in local time, to the second. Only the runner reads
// it (as it reads real time); everything else is handed a clock function.
DateTime LocalNow();

} // namespace engine
