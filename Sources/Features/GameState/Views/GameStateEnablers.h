/*
 * Components that show or hide a target by game state or by the title screen setting. Both build
 * on MonoEnabler, get their dependencies through Inject, and pass them on to a public Init that
 * ends in a listener registration or an immediate UpdateState.
 */
#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Utils/MonoEnabler/MonoEnabler.h"

#include <vector>

class Contexts;

namespace Ostrel {

struct GameStateConfig;

// Shows its target in the listed game states. It stays as authored until
// the first state change after injection.
class EnableOnGameState : public engine::Cloneable<EnableOnGameState, MonoEnabler>,
                          public IAnyGameStateListener,
                          public engine::IInjectable {
public:
    EnableOnGameState() = default;
    // The copy takes the authored states but not _listener. A clone therefore starts unregistered
    // and needs its own Inject before it reacts to state changes.
    EnableOnGameState(const EnableOnGameState& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , engine::IInjectable(other)
        , states(other.states) {}
    EnableOnGameState& operator=(const EnableOnGameState&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Must run before any state change can be seen, since it creates the listener entity.
    void Init(Contexts& contexts);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;

    static void DescribeFields(engine::FieldTable<EnableOnGameState>& fields);

    // Authored under the key "states". Order has no effect, because the lookup is a plain search.
    std::vector<GameState> states;

protected:
    void OnDestroy() override;

private:
    // Owned by this component: created in Init, destroyed in OnDestroy.
    ListenerEntity<MetaEntity> _listener;
};

// Shows its target unless the game skips the title screen; decided once, at injection.
class EnableOnNotSkippedTitleScreen : public engine::Cloneable<EnableOnNotSkippedTitleScreen, MonoEnabler>,
                                      public engine::IInjectable {
public:
    EnableOnNotSkippedTitleScreen() = default;
    // Nothing of its own to copy; a clone decides again when it is injected.
    EnableOnNotSkippedTitleScreen(const EnableOnNotSkippedTitleScreen& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    EnableOnNotSkippedTitleScreen& operator=(const EnableOnNotSkippedTitleScreen&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(const GameStateConfig& gameStateConfig);

    static void DescribeFields(engine::FieldTable<EnableOnNotSkippedTitleScreen>& fields);
};

} // namespace Ostrel
