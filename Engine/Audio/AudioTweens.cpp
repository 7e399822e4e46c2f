/*
 * Builds a linear tween that reads and writes a source's volume through SetVolume, so a voice
 * already playing follows the fade.
 */
#include "Engine/Audio/AudioTweens.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

tween::Tween FadeVolume(tween::TweenManager& tweens, AudioSource& source, float endValue, float duration) {
    // Both callbacks hold this weak reference, not the source itself, because the tween may call
    // them after the source is gone.
    Ref<AudioSource> weak(source);
    return tweens
        .To<float>(
            [weak]() {
                AudioSource* alive = weak.Get();
                return alive != nullptr ? alive->volume() : 0.0f;
            },
            [weak](float value) {
                if (AudioSource* alive = weak.Get())
                    alive->SetVolume(value);
            },
            endValue, duration)
        .SetEase(tween::Ease::Linear)
        .SetTarget(&source)
        .SetLink(source.gameObject());
}

} // namespace engine
