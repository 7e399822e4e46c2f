/*
 * Declares a behaviour that hears a window entity being opened and closed and has one replaceable
 * clip for either moment. The audio settings and the service arrive through injection, while the
 * opened callbacks are tied to the entity, so the two kinds of setup are separate calls. Both
 * callbacks share one helper that is given a custom clip and a standard one.
 */
#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowOpenedListeners.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedListener.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedRemovedListener.h"

#include <string_view>

class UiEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class AudioService;
struct AudioConfig;

// Plays the window's open and close sounds: its own clips when set, the
// game's standard window sounds otherwise.
class WindowSfx final : public engine::Cloneable<WindowSfx, engine::Behaviour>,
                        public IUiPostObjectEntityCreation,
                        public IUiOpenedListener,
                        public IUiOpenedRemovedListener,
                        public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "WindowSfx";

    // Has to be asked for, since declaring the copy constructor removes the implicit default one.
    WindowSfx() = default;
    WindowSfx(const WindowSfx& other);
    WindowSfx& operator=(const WindowSfx&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(AudioConfig& audioConfig, AudioService& audioService);

    void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnOpened(UiEntity* entity) override;
    void OnOpenedRemoved(UiEntity* entity) override;

    static void DescribeFields(engine::FieldTable<WindowSfx>& fields);

    engine::AssetRef<engine::AudioClip> customOpenOverride;
    engine::AssetRef<engine::AudioClip> customCloseOverride;

protected:
    void OnDestroy() override;

private:
    // Takes the override first and the game's standard clip second; the class comment gives the
    // rule for choosing between them.
    void Play(const engine::AssetRef<engine::AudioClip>& custom,
              const engine::AssetRef<engine::AudioClip>& standard);

    // Null from construction, so a fresh instance has neither settings nor service.
    AudioConfig* _audioConfig = nullptr;
    AudioService* _audioService = nullptr;
    WindowOpenedListeners _listeners;
};

} // namespace Ostrel
