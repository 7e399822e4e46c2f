/*
 * Follows the game state and starts or fades out one looping music sound. The SoundHandle from the
 * last start carries the state between calls: Play does nothing until that sound has stopped, and
 * Stop acts on that sound alone. Init must run first, as it stores the audio service and
 * subscribes to the state event.
 */
#include "Sources/Features/Audio/Views/MusicController.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Audio/Services/AudioService.h"

#include <algorithm>

namespace Ostrel {

void MusicController::DescribeFields(engine::FieldTable<MusicController>& fields) {
    fields.Add("playStates", &MusicController::playStates, "Entering one of these starts the music");
    fields.Add("stopStates", &MusicController::stopStates, "Entering one of these fades it out");
    fields.Add("fadeDuration", &MusicController::fadeDuration, "Seconds of fade in and fade out");
    fields.Add("volume", &MusicController::volume, "Volume after the fade in");
    fields.Add("musicClip", &MusicController::musicClip);
}

void MusicController::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<AudioService>());
}

void MusicController::Init(Contexts& contexts, AudioService& audioService) {
    _audioService = &audioService;
    _listener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void MusicController::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    // Play states are checked first, so a state found in both lists starts the music.
    if (std::find(playStates.begin(), playStates.end(), current) != playStates.end())
        Play();
    else if (std::find(stopStates.begin(), stopStates.end(), current) != stopStates.end())
        Stop();
}

void MusicController::Play() {
    // A handle that was never assigned reads as stopped, so the first call gets through.
    if (_audioService == nullptr || !_poolableSound.IsStopped())
        return;
    _poolableSound = _audioService->Play(musicClip.get());
    // The volume drops to 0 before Fade so that the tween climbs from silence: with volume 0.6 and
    // fadeDuration 2 it goes from 0 to 0.6 in two seconds.
    _poolableSound.SetType(SoundType::Music).SetVolume(0.0f).Fade(volume, fadeDuration).SetLooping(true);
}

void MusicController::Stop() {
    // A handle to a play that ended reads as stopped: the pool's object may
    // carry another sound by now and is left alone.
    _poolableSound.StopWithFadeOut(fadeDuration);
}

} // namespace Ostrel
