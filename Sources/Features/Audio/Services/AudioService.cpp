#include "Sources/Features/Audio/Services/AudioService.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"

namespace Ostrel {

void AudioService::PlaySimple(const engine::AudioClip* clip) {
    if (clip != nullptr)
        _output.PlayOneShot(*clip, 1.0f);
}

} // namespace Ostrel
