#include "Engine/Audio/AudioOutput.h"

#include "Engine/Audio/AudioClip.h"

namespace engine {

void RecordingAudioOutput::PlayOneShot(const AudioClip& clip, float volume) {
    played_.push_back({&clip, clip.id(), volume});
}

} // namespace engine
