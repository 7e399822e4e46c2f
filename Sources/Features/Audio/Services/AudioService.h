#pragma once

#include "Sources/Features/Audio/Services/PoolableSound.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
class Log;
class Random;
} // namespace engine

namespace Ostrel {

class AudioClipAssetReference;
class AudioPoolService;
template <typename T>
class IAssetSource;

// Plays the game's sounds: short ones once on the pool's shared one-shot
// source (overlapping ones mix), longer or controllable ones on pooled
// sounds, handed out as handles to that one play.
class AudioService {
public:
    static constexpr std::string_view kLogSource = "AudioService";

    // `pool` may be null (nothing plays); without `clips` references load
    // nothing.
    AudioService(AudioPoolService* pool, engine::Random& random, engine::Log& log,
                 std::shared_ptr<IAssetSource<engine::AudioClip>> clips = nullptr)
        : _pool(pool)
        , _random(random)
        , _log(log)
        , _clips(std::move(clips)) {}
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // A missing clip, an empty list or a missing reference plays nothing.
    void PlaySimple(engine::AudioClip* clip);
    void PlaySimple(const std::vector<engine::AudioClip*>& randomClip);
    // Loads the clip on first use and plays it when it arrives; a failed
    // load plays nothing.
    void PlaySimple(AudioClipAssetReference* clip);
    void PlaySimple(const std::vector<AudioClipAssetReference*>& randomClip);

    // A pooled sound playing `clip`; a missing clip returns to the pool in
    // the next frame. An empty list is an error: logged, nothing plays, the
    // handle reads as stopped.
    SoundHandle Play(engine::AudioClip* clip);
    SoundHandle Play(const std::vector<engine::AudioClip*>& randomClip);
    void Play(AudioClipAssetReference* clipReference, std::function<void(SoundHandle)> onPlay);
    void Play(const std::vector<AudioClipAssetReference*>& randomClip,
              std::function<void(SoundHandle)> onPlay);

    AudioPoolService* pool() const { return _pool; }

private:
    template <typename T>
    T* PickRandom(const std::vector<T*>& list);

    AudioPoolService* _pool;
    engine::Random& _random;
    engine::Log& _log;
    std::shared_ptr<IAssetSource<engine::AudioClip>> _clips;
};

} // namespace Ostrel
