/*
 * Turns requests for sounds into plays on the pool's objects. List overloads pick one entry and
 * pass it to the single-item overload, and reference overloads load a clip and then do the same,
 * so playback itself happens in the two overloads that take a clip. PlaySimple ignores unusable
 * input silently, while Play logs empty lists and missing references.
 */
#include "Sources/Features/Audio/Services/AudioService.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Sources/Features/Audio/Services/AudioPoolService.h"
#include "Sources/Utils/Addressables/AudioClipAssetReference.h"

namespace Ostrel {

// The list must not be empty; the callers check that first. An entry may be null, and it is passed
// on as it is.
template <typename T>
T* AudioService::PickRandom(const std::vector<T*>& list) {
    return list[static_cast<std::size_t>(_random.Range(0, static_cast<int>(list.size())))];
}

void AudioService::PlaySimple(engine::AudioClip* clip) {
    if (clip == nullptr || _pool == nullptr)
        return;
    if (engine::AudioSource* source = _pool->oneShotSource())
        source->PlayOneShot(*clip);
}

void AudioService::PlaySimple(const std::vector<engine::AudioClip*>& randomClip) {
    if (!randomClip.empty())
        PlaySimple(PickRandom(randomClip));
}

void AudioService::PlaySimple(AudioClipAssetReference* clip) {
    if (clip == nullptr || !*clip || _clips == nullptr)
        return;
    clip->GetAsset(*_clips, [this](engine::AudioClip* loaded) { PlaySimple(loaded); });
}

void AudioService::PlaySimple(const std::vector<AudioClipAssetReference*>& randomClip) {
    if (!randomClip.empty())
        PlaySimple(PickRandom(randomClip));
}

SoundHandle AudioService::Play(engine::AudioClip* clip) {
    // The sound is taken before the clip is looked at, so a null clip also uses a pooled sound for
    // a short time. Without a pool or a usable template the result is an empty handle.
    PoolableSound* sound = _pool != nullptr ? _pool->Create() : nullptr;
    if (sound == nullptr)
        return {};
    sound->Play(clip);
    return SoundHandle(*sound);
}

SoundHandle AudioService::Play(const std::vector<engine::AudioClip*>& randomClip) {
    if (randomClip.empty()) {
        _log.Error(kLogSource, "Play was given an empty list of clips: nothing plays");
        return {};
    }
    return Play(PickRandom(randomClip));
}

void AudioService::Play(AudioClipAssetReference* clipReference, std::function<void(SoundHandle)> onPlay) {
    // onPlay is not called when the reference is refused here. Past this point it receives
    // whatever handle Play gives, which is empty when the pool supplied no sound.
    if (clipReference == nullptr || !*clipReference || _clips == nullptr) {
        _log.Error(kLogSource, "Play was given no clip reference: nothing plays");
        return;
    }
    clipReference->GetAsset(*_clips, [this, onPlay = std::move(onPlay)](engine::AudioClip* loaded) {
        SoundHandle handle = Play(loaded);
        // The callback is optional; an empty std::function would throw if called.
        if (onPlay)
            onPlay(handle);
    });
}

void AudioService::Play(const std::vector<AudioClipAssetReference*>& randomClip,
                        std::function<void(SoundHandle)> onPlay) {
    // Checked before picking, so here too an empty list returns without calling onPlay.
    if (randomClip.empty()) {
        _log.Error(kLogSource, "Play was given an empty list of clips: nothing plays");
        return;
    }
    Play(PickRandom(randomClip), std::move(onPlay));
}

} // namespace Ostrel
