#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the audio. They are not written yet: until
// then the group is empty and keeps its place in the list.
class AudioSystem final : public InjectableFeature {
public:
    explicit AudioSystem(Contexts& /*contexts*/)
        : InjectableFeature("AudioSystem") {}
};

} // namespace Ostrel
