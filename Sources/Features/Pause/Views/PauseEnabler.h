#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyPauseListener.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Utils/MonoEnabler/MonoEnabler.h"

class Contexts;

namespace Ostrel {

// Shows its target while a run is paused. The pause listener lives on a game
// entity made as each run starts; a reset of the game context may end it
// first, so it is destroyed only while it is still this view's own.
class PauseEnabler : public engine::Cloneable<PauseEnabler, MonoEnabler>,
                     public IAnyGameStateListener,
                     public IAnyPauseListener,
                     public engine::IInjectable {
public:
    PauseEnabler() = default;
    PauseEnabler(const PauseEnabler& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , IAnyPauseListener(other)
        , engine::IInjectable(other) {}
    PauseEnabler& operator=(const PauseEnabler&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyPause(GameEntity* entity, bool value) override;

    static void DescribeFields(engine::FieldTable<PauseEnabler>& fields);

protected:
    void OnDestroy() override;

private:
    void DestroyGameListener();

    Contexts* _contexts = nullptr;
    ListenerEntity<MetaEntity> _metaListener;
    ListenerEntity<GameEntity> _gameListener;
};

} // namespace Ostrel
