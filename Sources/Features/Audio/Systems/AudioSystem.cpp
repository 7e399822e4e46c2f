/*
 * Assembles the audio feature from the settings group and the two sound systems, adding the
 * settings first.
 */
#include "Sources/Features/Audio/Systems/AudioSystem.h"

#include "Sources/Features/Audio/Systems/AudioSoundSystems.h"
#include "Sources/Features/Audio/Systems/CoreAudioSystems.h"

#include <memory>

namespace Ostrel {

AudioSystem::AudioSystem(Contexts& contexts)
    : InjectableFeature("AudioSystem") {
    Add(std::make_unique<CoreAudioSystems>(contexts));
    Add(std::make_unique<PlayerGameResultSoundSystem>(contexts));
    Add(std::make_unique<UltimateAttackSoundSystem>(contexts));
}

} // namespace Ostrel
