/*
 * Runs one pooled audio source through a play: Play resets the source and starts a new generation,
 * the chained setters shape the sound, and Stop hands the object back to the pool. Stop is reached
 * by a direct call, by the end of a fade out, or from Update once the source has gone quiet.
 * Settings belong after Play, because Play puts them back to their defaults. SoundHandle forwards
 * its calls only while the play it was made for is still going.
 */
#include "Sources/Features/Audio/Services/PoolableSound.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioTweens.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/AudioPoolService.h"

#include <utility>

namespace Ostrel {

// Keeps plain pointers to the pool, config and tween manager without owning them, so they must
// outlive the sound's use of them. The source is looked up here as well as in Awake, so either one
// may run first.
void PoolableSound::Init(AudioPoolService& pool, const AudioConfig& config,
                         engine::tween::TweenManager* tweens) {
    _audioPoolService = &pool;
    _audioConfig = &config;
    _tweens = tweens;
    _audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void PoolableSound::Awake() {
    _audioSource = gameObject().GetComponent<engine::AudioSource>();
}

PoolableSound& PoolableSound::Play(engine::AudioClip* clip) {
    // Also drops an OnStop callback left from an earlier play, without calling it.
    ResetSettings();
    // Makes handles and fade-out callbacks of the earlier play stale: a handle made at generation
    // 4 no longer matches once this reads 5.
    ++_generation;
    if (_audioSource != nullptr) {
        _audioSource->clip = engine::AssetRef<engine::AudioClip>(clip);
        _audioSource->Play();
    }
    // Set even when there is no source; the next Update then finds a started sound that is not
    // playing and runs Stop.
    _started = true;
    return *this;
}

PoolableSound& PoolableSound::SetType(SoundType type) {
    if (_audioSource != nullptr && _audioConfig != nullptr)
        _audioSource->SetOutputGroup(type == SoundType::Music ? _audioConfig->musicOutput
                                                              : _audioConfig->sfxOutput);
    return *this;
}

PoolableSound& PoolableSound::SetVolume(float volume) {
    if (_audioSource != nullptr)
        _audioSource->SetVolume(volume);
    return *this;
}

PoolableSound& PoolableSound::SetPitch(float pitch) {
    if (_audioSource != nullptr)
        _audioSource->SetPitch(pitch);
    return *this;
}

PoolableSound& PoolableSound::SetPitch(float randomMin, float randomMax) {
    return SetPitch(runtime().random().Range(randomMin, randomMax));
}

PoolableSound& PoolableSound::SetLooping(bool loop) {
    if (_audioSource != nullptr)
        _audioSource->SetLoop(loop);
    return *this;
}

PoolableSound& PoolableSound::OnStop(std::function<void()> onStop) {
    _onStop = std::move(onStop);
    return *this;
}

void PoolableSound::KillFade() {
    _fade.Kill();
    _fade = {};
}

PoolableSound& PoolableSound::Fade(float endValue, float duration) {
    // During a fade out this also cancels the pending stop, because the stop hangs on the tween
    // being killed.
    KillFade();
    if (_audioSource != nullptr && _tweens != nullptr)
        _fade = engine::FadeVolume(*_tweens, *_audioSource, endValue, duration);
    return *this;
}

PoolableSound& PoolableSound::StopWithFadeOut(float duration) {
    Fade(0.0f, duration);
    // Without a source or a tween manager Fade leaves the handle empty, so the sound stops at once
    // instead of waiting for a callback that would never come.
    if (_fade) {
        // The object may be gone or playing something else when the tween completes, so the
        // callback holds a Ref and this number and stops only the play it was made for.
        const std::uint32_t generation = _generation;
        engine::Ref<PoolableSound> self(*this);
        _fade.OnComplete([self, generation] {
            PoolableSound* sound = self.Get();
            if (sound != nullptr && sound->_started && sound->_generation == generation)
                sound->Stop();
        });
    } else {
        Stop();
    }
    return *this;
}

void PoolableSound::Stop() {
    if (_audioSource != nullptr && _audioSource->isPlaying())
        _audioSource->Stop();
    // Remembered before the flag is cleared, so a second Stop on the same play does not hand the
    // object to the pool twice.
    const bool wasStarted = _started;
    _started = false;
    KillFade();
    // Taken out of the member before ResetSettings, which would clear it.
    std::function<void()> onStop = std::exchange(_onStop, nullptr);
    ResetSettings();
    if (wasStarted && _audioPoolService != nullptr)
        _audioPoolService->Destroy(gameObject());
    // Runs last and from a local, so a callback that starts a new play does not have its settings
    // undone by the rest of this method.
    if (onStop)
        onStop();
}

bool PoolableSound::IsPlaying() const {
    return _audioSource != nullptr && _audioSource->isPlaying();
}

void PoolableSound::ResetSettings() {
    _onStop = nullptr;
    if (_audioSource == nullptr)
        return;
    _audioSource->clip = {};
    _audioSource->SetPitch(1.0f);
    _audioSource->SetLoop(false);
    _audioSource->SetVolume(1.0f);
    if (_audioConfig != nullptr)
        _audioSource->SetOutputGroup(_audioConfig->sfxOutput);
}

void PoolableSound::Update() {
    if (_started && !IsPlaying())
        Stop();
}

void PoolableSound::OnDestroy() {
    // The fade is linked to this object and ends with it; its manager may be
    // gone already when the engine shuts down, so the handle is only dropped.
    _fade = {};
    _onStop = nullptr;
}

PoolableSound* SoundHandle::Get() const {
    // Both checks are needed: started() turns away a play that has ended, and the generation turns
    // away a later play on the same object. A default handle has no sound and gives null.
    PoolableSound* sound = _sound.Get();
    return sound != nullptr && sound->started() && sound->generation() == _generation ? sound : nullptr;
}

SoundHandle& SoundHandle::SetType(SoundType type) {
    if (PoolableSound* sound = Get())
        sound->SetType(type);
    return *this;
}

SoundHandle& SoundHandle::SetVolume(float volume) {
    if (PoolableSound* sound = Get())
        sound->SetVolume(volume);
    return *this;
}

SoundHandle& SoundHandle::SetLooping(bool loop) {
    if (PoolableSound* sound = Get())
        sound->SetLooping(loop);
    return *this;
}

SoundHandle& SoundHandle::Fade(float endValue, float duration) {
    if (PoolableSound* sound = Get())
        sound->Fade(endValue, duration);
    return *this;
}

SoundHandle& SoundHandle::StopWithFadeOut(float duration) {
    if (PoolableSound* sound = Get())
        sound->StopWithFadeOut(duration);
    return *this;
}

void SoundHandle::Stop() {
    if (PoolableSound* sound = Get())
        sound->Stop();
}

} // namespace Ostrel
