/*
 * Feeds MonoEnabler's UpdateState from two sources. EnableOnGameState registers itself on a meta
 * listener entity at injection, and each state change then calls OnAnyGameState, which decides by
 * membership in the authored list. EnableOnNotSkippedTitleScreen reads one config flag at
 * injection and registers no listener.
 */
#include "Sources/Features/GameState/Views/GameStateEnablers.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"

#include <algorithm>

namespace Ostrel {

void EnableOnGameState::DescribeFields(engine::FieldTable<EnableOnGameState>& fields) {
    fields.Inherit<MonoEnabler>();
    fields.Add("states", &EnableOnGameState::states, "The states the target shows in");
}

void EnableOnGameState::Inject(engine::InjectContext& context) {
    InjectEnabler(context);
    Init(context.Resolve<Contexts>());
}

void EnableOnGameState::Init(Contexts& contexts) {
    // Registers on its own listener entity, which OnDestroy destroys so that no state change
    // reaches a destroyed component.
    _listener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void EnableOnGameState::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    // An empty list gives false for every state; a state listed twice counts once.
    UpdateState(std::find(states.begin(), states.end(), current) != states.end());
}

void EnableOnGameState::OnDestroy() {
    _listener.Destroy();
    MonoEnabler::OnDestroy();
}

void EnableOnNotSkippedTitleScreen::DescribeFields(
    engine::FieldTable<EnableOnNotSkippedTitleScreen>& fields) {
    fields.Inherit<MonoEnabler>();
}

void EnableOnNotSkippedTitleScreen::Inject(engine::InjectContext& context) {
    InjectEnabler(context);
    Init(context.Resolve<GameStateConfig>());
}

void EnableOnNotSkippedTitleScreen::Init(const GameStateConfig& gameStateConfig) {
    UpdateState(!gameStateConfig.skipTitleScreen);
}

} // namespace Ostrel
