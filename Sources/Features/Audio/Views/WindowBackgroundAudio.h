/*
 * Declares the view that links a window's opening and closing to one clip. It is its own listener
 * for both events, so the subscription in _listeners holds pointers to this object and has to end
 * with it. The service, the subscription and the running sound belong to one instance, and only
 * the clip is shared with clones.
 */
#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Audio/Services/PoolableSound.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowOpenedListeners.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedListener.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedRemovedListener.h"

class UiEntity;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class AudioService;

// A sound played once while its window is open: started on opening, faded
// out over a second on closing when that play still lasts. A play that has
// ended is never touched again, whatever its pooled object plays now.
class WindowBackgroundAudio final : public engine::Cloneable<WindowBackgroundAudio, engine::Behaviour>,
                                    public engine::IInjectable,
                                    public IUiPostObjectEntityCreation,
                                    public IUiOpenedListener,
                                    public IUiOpenedRemovedListener {
public:
    static constexpr float kFadeOutSeconds = 1.0f;

    WindowBackgroundAudio() = default;
    // Copies the clip alone. If _sound were copied too, closing the clone's window would fade out
    // the sound started by the source; the clone subscribes through its own OnPostEntityCreation.
    WindowBackgroundAudio(const WindowBackgroundAudio& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IUiPostObjectEntityCreation(other)
        , IUiOpenedListener(other)
        , IUiOpenedRemovedListener(other)
        , clip(other.clip) {}
    WindowBackgroundAudio& operator=(const WindowBackgroundAudio&) = delete;

    engine::AssetRef<engine::AudioClip> clip;

    void Inject(engine::InjectContext& context) override;
    void Init(AudioService& audioService) { _audioService = &audioService; }

    void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnOpened(UiEntity* entity) override;
    void OnOpenedRemoved(UiEntity* entity) override;

    const SoundHandle& sound() const { return _sound; }

    static void DescribeFields(engine::FieldTable<WindowBackgroundAudio>& fields);

protected:
    // Passes the same two listener pointers that Attach received, so the entity does not call a
    // destroyed view.
    void OnDestroy() override { _listeners.Detach(this, this); }

private:
    AudioService* _audioService = nullptr;
    WindowOpenedListeners _listeners;
    // Empty until OnOpened plays the clip, and emptied again when the window closes.
    SoundHandle _sound;
};

} // namespace Ostrel
