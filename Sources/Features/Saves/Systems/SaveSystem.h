#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The game's side of persistence: tells the game when stored values may be
// read (SaveLoaded), loads or creates a save where the storage has several,
// and flushes the storage on a save request, on loss of focus and on quit.
class SaveSystem final : public InjectableFeature {
public:
    explicit SaveSystem(Contexts& contexts);
};

} // namespace Ostrel
