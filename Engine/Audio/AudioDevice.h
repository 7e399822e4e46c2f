#pragma once

#include "Engine/Audio/AudioGroup.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class Log;

// The game's sound device: the mixer and the voices playing through the
// output. A voice's gain is its volume times its group's gain, and follows
// the mixer's parameters while it plays. One per game, outliving the scenes.
class AudioDevice {
public:
    static constexpr std::string_view kLogSource = "Audio";

    // `log` may be null (nothing logged); clip files are read under
    // `contentRoot`.
    AudioDevice(std::shared_ptr<AudioOutput> output, Log* log, std::string contentRoot = {});
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Expires when the device is destroyed: sources that outlive it (scene
    // objects torn down after the game's services) check it before use.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    AudioOutput& output() { return *output_; }

    // Seconds of sound: from the clip's WAV header (read once), or the clip's
    // own length without a file. A file that does not read is logged once
    // and plays for no time.
    float ClipLength(const AudioClip& clip);
    // The clip's WAV file under the content folder, empty without a file.
    std::string ClipPath(const AudioClip& clip) const;

    void PlayOneShot(const AudioClip& clip, float volume, AudioGroup group);
    // A voice that plays until stopped; its id is never reused.
    VoiceId Start(const AudioClip& clip, float volume, float pitch, bool loop, AudioGroup group);
    // Each does nothing for a voice that was stopped or never started.
    void SetVolume(VoiceId voice, float volume);
    void SetGroup(VoiceId voice, AudioGroup group);
    void Stop(VoiceId voice);
    bool IsLive(VoiceId voice) const { return Find(voice) != nullptr; }
    int LiveVoices() const;

private:
    struct Voice {
        std::uint32_t generation = 0;
        bool live = false;
        float volume = 1.0f;
        AudioGroup group = AudioGroup::Master;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Regain();

    std::shared_ptr<AudioOutput> output_;
    Log* log_;
    std::string contentRoot_;
    std::unordered_map<std::string, float> lengths_; // by file
    AudioMixer mixer_;
    std::vector<Voice> voices_;
    std::vector<std::uint32_t> freeSlots_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
};

} // namespace engine
