/*
 * Keeps the state, sub-state and result in the meta context, so every service instance on the same
 * contexts sees the same values. Setters write there directly, while requests become entities in
 * the input context. Getters fall back to None when the component is absent.
 */
#include "Sources/Features/GameState/Services/GameStateService.h"

#include "Engine/Core/Time.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

GameStateService::GameStateService(Contexts& contexts, engine::Time& time)
    : _contexts(contexts)
    , _time(time) {}

void GameStateService::SetState(GameState newState) {
    MetaContext& meta = _contexts.meta();
    // The old state is read before the replacement: going from MainMenu to Gameplay stores
    // {Gameplay, MainMenu}, and setting Gameplay again stores {Gameplay, Gameplay}, which loses
    // MainMenu as the previous state.
    meta.ReplaceGameState(newState, CurrentState());
    // Written second, so code that runs during the state replacement still reads the old time.
    meta.ReplaceGameStateLastChangeTime(static_cast<float>(_time.time()));
}

GameState GameStateService::CurrentState() const {
    MetaContext& meta = _contexts.meta();
    return meta.hasGameState() ? meta.gameState().current : GameState::None;
}

GameState GameStateService::PreviousState() const {
    MetaContext& meta = _contexts.meta();
    return meta.hasGameState() ? meta.gameState().previous : GameState::None;
}

void GameStateService::SetSubState(GameSubState newState) {
    _contexts.meta().ReplaceGameSubState(newState, CurrentSubState());
}

GameSubState GameStateService::CurrentSubState() const {
    MetaContext& meta = _contexts.meta();
    return meta.hasGameSubState() ? meta.gameSubState().current : GameSubState::None;
}

void GameStateService::SetGameResult(GameResult result) {
    _contexts.meta().ReplaceGameResult(result);
}

GameResult GameStateService::CurrentGameResult() const {
    MetaContext& meta = _contexts.meta();
    return meta.hasGameResult() ? meta.gameResult().value : GameResult::None;
}

// Each call creates its own request entity, and CurrentState() is unchanged on return.
void GameStateService::RequestStateChange(GameState newState) {
    _contexts.input().CreateEntity()->AddGameStateChangeRequest(newState);
}

void GameStateService::RequestGameResultChange(GameResult newResult) {
    _contexts.input().CreateEntity()->AddGameResultChangeRequest(newResult);
}

} // namespace Ostrel
