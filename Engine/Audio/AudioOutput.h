#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Where sounds go. A front end with a sound device mixes them; headless runs
// and tests use the recording output.
class AudioOutput {
public:
    AudioOutput() = default;
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Plays the clip once; one-shots that overlap mix.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

// Keeps every clip played, in order, and plays nothing. The clips are kept
// for their identity only: a clip may be gone by the time they are read.
class RecordingAudioOutput final : public AudioOutput {
public:
    struct Played {
        const AudioClip* clip;
        std::string id;
        float volume;
    };

    void PlayOneShot(const AudioClip& clip, float volume) override;

    const std::vector<Played>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<Played> played_;
};

} // namespace engine
