#pragma once

#include "Engine/Audio/AudioGroup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class Log;
class Time;

// A voice the device plays: its slot and the generation of that slot.
using VoiceId = std::uint64_t;

// Where sounds go: the backend of the audio device. Gains are final linear
// gains (source volume times group gain). A front end with a sound device
// mixes them; headless runs and tests use the recording output.
class AudioOutput {
public:
    AudioOutput() = default;
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Plays the clip once; one-shots that overlap mix.
    virtual void PlayOneShot(const AudioClip& clip, float gain, AudioGroup group) = 0;
    // A controllable voice: started, re-gained, stopped (at most once each).
    virtual void StartVoice(VoiceId voice, const AudioClip& clip, float gain, float pitch, bool loop,
                            AudioGroup group) = 0;
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
};

// Plays nothing; keeps every call with the real time it came at, and logs
// starts, stops and one-shots ("Audio: play Configs/Audio/Music on Music at
// gain 0.00") for scripts to check. The clips are kept by id: a clip may be
// gone by the time the record is read.
class RecordingAudioOutput final : public AudioOutput {
public:
    static constexpr std::string_view kLogSource = "Audio";

    enum class Kind { OneShot, Start, Gain, Stop };
    struct Played {
        Kind kind = Kind::OneShot;
        const AudioClip* clip = nullptr; // identity only: never read through
        std::string id;
        float gain = 0.0f;
        AudioGroup group = AudioGroup::Master;
        VoiceId voice = 0;
        double time = 0.0;
    };

    RecordingAudioOutput() = default;
    RecordingAudioOutput(Log* log, const Time* time)
        : log_(log)
        , time_(time) {}

    void PlayOneShot(const AudioClip& clip, float gain, AudioGroup group) override;
    void StartVoice(VoiceId voice, const AudioClip& clip, float gain, float pitch, bool loop,
                    AudioGroup group) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void StopVoice(VoiceId voice) override;

    const std::vector<Played>& played() const { return played_; }
    // The records of one kind, in order.
    std::vector<Played> Of(Kind kind) const;
    void Clear() { played_.clear(); }

private:
    double Now() const;
    const Played* Started(VoiceId voice) const;

    Log* log_ = nullptr;
    const Time* time_ = nullptr;
    std::vector<Played> played_;
};

} // namespace engine
