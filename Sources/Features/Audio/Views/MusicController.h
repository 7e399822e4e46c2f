#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Audio/Services/PoolableSound.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <vector>

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class AudioService;

// Plays the music by game state: entering a play state starts it (fading in)
// unless the sound it started last still plays, even fading out; entering a
// stop state fades that sound out. Other states leave the music as it is.
class MusicController final : public engine::Cloneable<MusicController, engine::Behaviour>,
                              public engine::IInjectable,
                              public IAnyGameStateListener {
public:
    MusicController() = default;
    MusicController(const MusicController& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyGameStateListener(other)
        , playStates(other.playStates)
        , stopStates(other.stopStates)
        , fadeDuration(other.fadeDuration)
        , volume(other.volume)
        , musicClip(other.musicClip) {}
    MusicController& operator=(const MusicController&) = delete;

    std::vector<GameState> playStates{GameState::MainMenu};
    std::vector<GameState> stopStates{GameState::Gameplay};
    float fadeDuration = 1.0f;
    float volume = 1.0f;
    engine::AssetRef<engine::AudioClip> musicClip;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, AudioService& audioService);

    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void Play();
    void Stop();

    const SoundHandle& sound() const { return _poolableSound; }

    static void DescribeFields(engine::FieldTable<MusicController>& fields);

protected:
    void OnDestroy() override { _listener.Destroy(); }

private:
    AudioService* _audioService = nullptr;
    ListenerEntity<MetaEntity> _listener;
    SoundHandle _poolableSound;
};

} // namespace Ostrel
