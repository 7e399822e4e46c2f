#pragma once

namespace Ostrel {

class GameTypes;

// The quality feature's configuration assets and scene components.
void RegisterQualityTypes(GameTypes& types);

} // namespace Ostrel
