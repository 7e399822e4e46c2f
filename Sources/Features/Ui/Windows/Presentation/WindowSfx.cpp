/*
 * Plays a sound when a window opens and another when it closes. Injection supplies the audio
 * configuration and service, the listeners go onto the window's entity once that exists, and each
 * Opened change then picks a clip and hands it to the service.
 */
#include "Sources/Features/Ui/Windows/Presentation/WindowSfx.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

// Only the two overrides are copied. A clone gets its services from its own injection and its
// listeners from its own entity.
WindowSfx::WindowSfx(const WindowSfx& other)
    : Cloneable(other)
    , IUiPostObjectEntityCreation(other)
    , IUiOpenedListener(other)
    , IUiOpenedRemovedListener(other)
    , engine::IInjectable(other)
    , customOpenOverride(other.customOpenOverride)
    , customCloseOverride(other.customCloseOverride) {}

void WindowSfx::DescribeFields(engine::FieldTable<WindowSfx>& fields) {
    fields.Add("customOpenOverride", &WindowSfx::customOpenOverride,
               "Played on opening instead of the standard sound");
    fields.Add("customCloseOverride", &WindowSfx::customCloseOverride,
               "Played on closing instead of the standard sound");
}

// Both services are needed: if either is missing, neither is stored, and the null checks in the
// handlers keep the window silent.
void WindowSfx::Inject(engine::InjectContext& context) {
    auto* config = context.TryResolve<AudioConfig>();
    auto* service = context.TryResolve<AudioService>();
    if (config == nullptr || service == nullptr) {
        runtime().log().Warning(kLogSource, "window '{}' has no {}; it stays silent", gameObject().name(),
                                config == nullptr ? "audio configuration" : "audio service");
        return;
    }
    Init(*config, *service);
}

void WindowSfx::Init(AudioConfig& audioConfig, AudioService& audioService) {
    _audioConfig = &audioConfig;
    _audioService = &audioService;
}

void WindowSfx::OnPostEntityCreation(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    _listeners.Attach(uoe.entity(), this, this);
}

// Passes the same pointers that were attached, so the entity does not keep calling a destroyed
// component.
void WindowSfx::OnDestroy() {
    _listeners.Detach(this, this);
}

// The check guards the read of the standard clip, so even a custom sound needs the configuration.
void WindowSfx::OnOpened(UiEntity* /*entity*/) {
    if (_audioConfig != nullptr)
        Play(customOpenOverride, _audioConfig->clips.windowOpened);
}

void WindowSfx::OnOpenedRemoved(UiEntity* /*entity*/) {
    if (_audioConfig != nullptr)
        Play(customCloseOverride, _audioConfig->clips.windowClosed);
}

// Exactly one clip is played: the override if assigned, otherwise the standard one.
void WindowSfx::Play(const engine::AssetRef<engine::AudioClip>& custom,
                     const engine::AssetRef<engine::AudioClip>& standard) {
    if (_audioService != nullptr)
        _audioService->PlaySimple(custom ? custom.get() : standard.get());
}

} // namespace Ostrel
