/*
 * Ties one sound to the opened state of a window's entity. Inject supplies the audio service,
 * OnPostEntityCreation subscribes to the entity, and OnOpened and OnOpenedRemoved then start and
 * fade the sound through the handle in _sound.
 */
#include "Sources/Features/Audio/Views/WindowBackgroundAudio.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

void WindowBackgroundAudio::DescribeFields(engine::FieldTable<WindowBackgroundAudio>& fields) {
    fields.Add("clip", &WindowBackgroundAudio::clip, "Played once while the window is open");
}

void WindowBackgroundAudio::Inject(engine::InjectContext& context) {
    // The service is optional: without it _audioService stays null and OnOpened plays nothing.
    if (auto* service = context.TryResolve<AudioService>())
        Init(*service);
}

void WindowBackgroundAudio::OnPostEntityCreation(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    _listeners.Attach(uoe.entity(), this, this);
}

void WindowBackgroundAudio::OnOpened(UiEntity* /*entity*/) {
    if (clip && _audioService != nullptr)
        _sound = _audioService->Play(clip.get());
}

void WindowBackgroundAudio::OnOpenedRemoved(UiEntity* /*entity*/) {
    // Runs even when OnOpened started nothing, so the handle has to accept this while empty.
    _sound.StopWithFadeOut(kFadeOutSeconds);
    _sound = {};
}

} // namespace Ostrel
