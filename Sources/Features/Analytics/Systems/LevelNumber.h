#pragma once

#include <optional>
#include <string_view>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

// The number analytics reports for the level: the loaded zone's index paired
// with its track's highest unlocked level, as a 1-based number over the
// track. Without a loaded zone or its track's entity there is none; that is
// logged as a warning from `source`.
std::optional<int> AnalyticsLevelNumber(Contexts& contexts, engine::Log& log, std::string_view source);

} // namespace Ostrel
