#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

inline constexpr float kAudioFadeSeconds = 1.0f;

// Fades the audio source on its object in from silence over a second of
// scaled time when the object starts.
class AudioFadeInBehaviour final : public engine::Cloneable<AudioFadeInBehaviour, engine::Behaviour>,
                                   public engine::IInjectable {
public:
    AudioFadeInBehaviour() = default;
    AudioFadeInBehaviour(const AudioFadeInBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    AudioFadeInBehaviour& operator=(const AudioFadeInBehaviour&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(engine::tween::TweenManager* tweens) { _tweens = tweens; }

protected:
    void Start() override;

private:
    engine::tween::TweenManager* _tweens = nullptr;
};

// Fades the audio source on its object to silence over a second of scaled
// time when the game enters `state`; the source keeps playing, silent.
class AudioFadeOutOnGameStateBehaviour final
    : public engine::Cloneable<AudioFadeOutOnGameStateBehaviour, engine::Behaviour>,
      public engine::IInjectable,
      public IAnyGameStateListener {
public:
    AudioFadeOutOnGameStateBehaviour() = default;
    AudioFadeOutOnGameStateBehaviour(const AudioFadeOutOnGameStateBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyGameStateListener(other)
        , state(other.state) {}
    AudioFadeOutOnGameStateBehaviour& operator=(const AudioFadeOutOnGameStateBehaviour&) = delete;

    GameState state = GameState::None;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager* tweens);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;

    static void DescribeFields(engine::FieldTable<AudioFadeOutOnGameStateBehaviour>& fields);

protected:
    void OnDestroy() override { _listener.Destroy(); }

private:
    engine::tween::TweenManager* _tweens = nullptr;
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
