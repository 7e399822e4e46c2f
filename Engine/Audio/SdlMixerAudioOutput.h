#pragma once

#include "Engine/Audio/AudioOutput.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {
struct SdlChunks;
}

// Plays through SDL2_mixer: each voice and one-shot on a mixer channel, its
// gain as the channel volume (gains above 1 play at full volume). Clips are
// read from their WAV files once and kept. The library has no pitch: voices
// play at their own speed. A clip without a file plays nothing.
class SdlMixerAudioOutput final : public AudioOutput {
public:
    // Opens the audio device (SDL's audio subsystem and the mixer); null with
    // the reason in `error` when there is no device. Clip files are read
    // under `contentRoot`.
    static std::unique_ptr<SdlMixerAudioOutput> Open(const std::string& contentRoot, std::string& error);
    ~SdlMixerAudioOutput() override;

    void PlayOneShot(const AudioClip& clip, float gain, AudioGroup group) override;
    void StartVoice(VoiceId voice, const AudioClip& clip, float gain, float pitch, bool loop,
                    AudioGroup group) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void StopVoice(VoiceId voice) override;

    // Channels sounding now.
    int PlayingChannels() const;
    // The channel volume (0 to 128) of a voice still sounding on its channel.
    std::optional<int> VoiceVolume(VoiceId voice) const;

private:
    explicit SdlMixerAudioOutput(std::string contentRoot);
    // The channel it started on, or -1.
    int PlayOn(const AudioClip& clip, float gain, bool loop);
    int ChannelOf(VoiceId voice) const;

    std::string contentRoot_;
    std::unique_ptr<detail::SdlChunks> chunks_;
    std::unordered_map<VoiceId, int> channels_;
    std::vector<VoiceId> owners_; // per channel: the voice that last started on it
};

} // namespace engine
