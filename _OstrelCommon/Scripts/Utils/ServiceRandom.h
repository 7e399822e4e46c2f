#pragma once

#include <string_view>

namespace Ostrel::Common {

// The id under which the host binds the engine::Random of the services (the
// AB draw, session ids): seeded from the runner's seed when one is given,
// else from entropy, and apart from the engine's own generator so that a
// draw never shifts the game's random sequence.
inline constexpr std::string_view kServiceRandomId = "ServiceRandom";

} // namespace Ostrel::Common
