/*
 * Starts volume tweens on the audio source of the same object: one behaviour fades in from Start,
 * the other fades out when the game state event it subscribed to in Init reports its chosen state.
 * Both need a source and a tween manager, and leave the volume alone if either is missing.
 */
#include "Sources/Features/Audio/Views/AudioFadeBehaviours.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioTweens.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void AudioFadeInBehaviour::Inject(engine::InjectContext& context) {
    Init(context.TryResolve<engine::tween::TweenManager>());
}

void AudioFadeInBehaviour::Start() {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (source == nullptr || _tweens == nullptr)
        return;
    // Comes after the checks on purpose: with no tween manager nothing would raise the volume
    // again and the source would stay silent.
    source->SetVolume(0.0f);
    engine::FadeVolume(*_tweens, *source, 1.0f, kAudioFadeSeconds);
}

void AudioFadeOutOnGameStateBehaviour::DescribeFields(
    engine::FieldTable<AudioFadeOutOnGameStateBehaviour>& fields) {
    fields.Add("state", &AudioFadeOutOnGameStateBehaviour::state, "Entering this state fades the source out");
}

void AudioFadeOutOnGameStateBehaviour::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.TryResolve<engine::tween::TweenManager>());
}

void AudioFadeOutOnGameStateBehaviour::Init(Contexts& contexts, engine::tween::TweenManager* tweens) {
    _tweens = tweens;
    // The listener entity holds a pointer to this object, so OnDestroy has to destroy it before
    // the object goes away.
    _listener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void AudioFadeOutOnGameStateBehaviour::OnAnyGameState(MetaEntity* /*entity*/, GameState current,
                                                      GameState /*previous*/) {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (current == state && source != nullptr && _tweens != nullptr)
        engine::FadeVolume(*_tweens, *source, 0.0f, kAudioFadeSeconds);
}

} // namespace Ostrel
