/*
 * Drives the enabler's state from the pause flag for the length of a run. Init registers a game
 * state listener and replays the present state by hand. PreGameplay creates a fresh pause listener
 * and applies the flag as it stands, after which OnAnyPause passes on each change. Going from a
 * gameplay state to any other kind removes that listener and sets the state to false.
 */
#include "Sources/Features/Pause/Views/PauseEnabler.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/GameStateUtils.h"

namespace Ostrel {

void PauseEnabler::DescribeFields(engine::FieldTable<PauseEnabler>& fields) {
    fields.Inherit<MonoEnabler>();
}

void PauseEnabler::Inject(engine::InjectContext& context) {
    InjectEnabler(context);
    Init(context.Resolve<Contexts>());
}

void PauseEnabler::Init(Contexts& contexts) {
    _contexts = &contexts;
    _metaListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    MetaContext& meta = contexts.meta();
    const GameState current = meta.hasGameState() ? meta.gameState().current : GameState::None;
    const GameState previous = meta.hasGameState() ? meta.gameState().previous : GameState::None;
    // A state set before the listener existed is handled through this direct call: if PreGameplay
    // is already current, the pause listener is created at once. With no game state both values
    // are None.
    OnAnyGameState(meta.gameStateEntity(), current, previous);
}

void PauseEnabler::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState previous) {
    if (_contexts == nullptr)
        return;
    if (current == GameState::PreGameplay) {
        // Removes the listener of an earlier run first, so entering PreGameplay again does not
        // leave two behind.
        DestroyGameListener();
        _gameListener.Create(_contexts->game()).AddAnyPauseListener(static_cast<IAnyPauseListener*>(this));
        GameContext& game = _contexts->game();
        // The flag may have been set before the listener was added, so its value is read once
        // directly.
        if (game.hasPause())
            UpdateState(game.pause().value);
    } else if (GameStateUtils::IsGameplayState(previous) && !GameStateUtils::IsGameplayState(current)) {
        // Reached only on the way out of the gameplay states; a move between two of them matches
        // neither branch and keeps the listener.
        DestroyGameListener();
        UpdateState(false);
    }
}

void PauseEnabler::OnAnyPause(GameEntity* /*entity*/, bool value) {
    UpdateState(value);
}

void PauseEnabler::OnDestroy() {
    // Both listener entities refer to this view, so they are taken down before the base class
    // finishes.
    _metaListener.Destroy();
    DestroyGameListener();
    MonoEnabler::OnDestroy();
}

void PauseEnabler::DestroyGameListener() {
    // After a reset of the game context another entity may hold the slot and
    // creation index of the listener: it is ours only while it carries us.
    const IAnyPauseListener* self = this;
    _gameListener.DestroyIf([self](GameEntity& entity) {
        // The listener list sits behind a pointer, which is checked before the loop dereferences
        // it.
        if (!entity.hasAnyPauseListener() || !entity.anyPauseListener().value)
            return false;
        for (const auto& listener : *entity.anyPauseListener().value) {
            if (listener.refersTo(*self))
                return true;
        }
        return false;
    });
}

} // namespace Ostrel
