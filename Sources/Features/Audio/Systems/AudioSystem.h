#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The variable step systems of the audio: the settings, then the sounds of a
// level's result and of the ultimate attack.
class AudioSystem final : public InjectableFeature {
public:
    explicit AudioSystem(Contexts& contexts);
};

} // namespace Ostrel
