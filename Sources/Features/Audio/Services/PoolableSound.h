#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/Audio/SoundType.h"

#include <cstdint>
#include <functional>

namespace engine {
class AudioClip;
class AudioSource;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class AudioPoolService;
struct AudioConfig;

// One pooled sound: the audio source on its object, played from the pool and
// returned to it when it stops. Each play starts a new generation, so a
// handle taken for one play never reaches a later one.
class PoolableSound final : public engine::Cloneable<PoolableSound, engine::Behaviour> {
public:
    PoolableSound() = default;
    PoolableSound(const PoolableSound& other)
        : Cloneable(other) {}
    PoolableSound& operator=(const PoolableSound&) = delete;

    void Init(AudioPoolService& pool, const AudioConfig& config, engine::tween::TweenManager* tweens);

    // The setters return the sound so calls chain.
    PoolableSound& Play(engine::AudioClip* clip);
    PoolableSound& SetType(SoundType type);
    PoolableSound& SetVolume(float volume);
    PoolableSound& SetPitch(float pitch);
    // A uniform random pitch in [randomMin, randomMax].
    PoolableSound& SetPitch(float randomMin, float randomMax);
    PoolableSound& SetLooping(bool loop);
    PoolableSound& OnStop(std::function<void()> onStop);
    // Replaces the running fade (not completing it) with a tween of the
    // volume to `endValue` over `duration` seconds of scaled time.
    PoolableSound& Fade(float endValue, float duration);
    PoolableSound& StopWithFadeOut(float duration);
    void Stop();
    bool IsPlaying() const;
    void ResetSettings();

    bool started() const { return _started; }
    std::uint32_t generation() const { return _generation; }
    engine::AudioSource* source() const { return _audioSource; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void KillFade();

    engine::AudioSource* _audioSource = nullptr;
    AudioPoolService* _audioPoolService = nullptr;
    const AudioConfig* _audioConfig = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    bool _started = false;
    std::uint32_t _generation = 0;
    std::function<void()> _onStop;
    engine::tween::Tween _fade;
};

// What `AudioService::Play` hands out: one play of a pooled sound. Once that
// play stops (or the object is gone) the handle reads as stopped and does
// nothing, even when the pool has given the object to another play.
class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(PoolableSound& sound)
        : _sound(sound)
        , _generation(sound.generation()) {}

    // The sound while this play lasts, else null.
    PoolableSound* Get() const;
    bool IsStopped() const { return Get() == nullptr; }
    explicit operator bool() const { return !IsStopped(); }
    PoolableSound* operator->() const { return Get(); }

    // Each does nothing once the play has stopped.
    SoundHandle& SetType(SoundType type);
    SoundHandle& SetVolume(float volume);
    SoundHandle& SetLooping(bool loop);
    SoundHandle& Fade(float endValue, float duration);
    SoundHandle& StopWithFadeOut(float duration);
    void Stop();

private:
    engine::Ref<PoolableSound> _sound;
    std::uint32_t _generation = 0;
};

} // namespace Ostrel
