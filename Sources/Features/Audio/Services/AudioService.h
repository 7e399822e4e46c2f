#pragma once

namespace engine {
class AudioClip;
class AudioOutput;
} // namespace engine

namespace Ostrel {

// Plays the game's sounds. Only the one-shot path is here so far: short
// sounds on the one shared output, overlapping ones mixed.
class AudioService {
public:
    explicit AudioService(engine::AudioOutput& output)
        : _output(output) {}
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Plays the clip once; a missing clip plays nothing.
    void PlaySimple(const engine::AudioClip* clip);

private:
    engine::AudioOutput& _output;
};

} // namespace Ostrel
