/*
 * Turns game, UI and meta events into haptic requests. Most systems here only choose a context, a
 * strength and the component whose arrival wakes them; the Execute of their shared base then calls
 * RequestHaptic. GameStateHapticsSystem stands apart, as its strength depends on the state and the
 * result. The requests end as input entities, which HapticExecuteSystem collects.
 */
#include "Sources/Features/Haptics/Systems/HapticTriggerSystems.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Sources/Generated/Ui/UiMatcher.h"

namespace Ostrel {

// Makes no check of the haptic switch; the request is created even when vibrations are off, and
// HapticExecuteSystem decides whether to play it.
void RequestHaptic(Contexts& contexts, HapticStrength strength) {
    contexts.input().CreateEntity()->AddHaptic(strength);
}

// The strength is fixed per system at construction, so changing how a moment feels means changing
// this argument.
NewUnitHapticsSystem::NewUnitHapticsSystem(Contexts& contexts)
    : HapticTriggerSystem(contexts, contexts.game(), HapticStrength::Medium) {}

std::unique_ptr<ecs::Collector<GameEntity>>
NewUnitHapticsSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::Unit(), ecs::GroupEvent::Added);
}

MergeWindowHapticsSystem::MergeWindowHapticsSystem(Contexts& contexts)
    : HapticTriggerSystem(contexts, contexts.ui(), HapticStrength::Medium) {}

std::unique_ptr<ecs::Collector<UiEntity>>
MergeWindowHapticsSystem::GetTrigger(ecs::Context<UiEntity>& context) {
    // Opened arrives on other UI entities too; the system's Filter narrows it to merge windows.
    return context.CreateCollector(UiMatcher::Opened(), ecs::GroupEvent::Added);
}

UltimateAttackHapticsSystem::UltimateAttackHapticsSystem(Contexts& contexts)
    : HapticTriggerSystem(contexts, contexts.game(), HapticStrength::High) {}

std::unique_ptr<ecs::Collector<GameEntity>>
UltimateAttackHapticsSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::UltimateAttackRequest(), ecs::GroupEvent::Added);
}

FocusTapHapticsSystem::FocusTapHapticsSystem(Contexts& contexts)
    : HapticTriggerSystem(contexts, contexts.game(), HapticStrength::Medium) {}

std::unique_ptr<ecs::Collector<GameEntity>>
FocusTapHapticsSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::FocusedCombatTarget(), ecs::GroupEvent::Added);
}

HiddenObjectFoundHapticsSystem::HiddenObjectFoundHapticsSystem(Contexts& contexts)
    : HapticTriggerSystem(contexts, contexts.game(), HapticStrength::Medium) {}

std::unique_ptr<ecs::Collector<GameEntity>>
HiddenObjectFoundHapticsSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    // Wakes on Found, which the hidden object systems set once a tapped object has taken effect,
    // so the vibration follows the find and not the tap.
    return context.CreateCollector(GameMatcher::Found(), ecs::GroupEvent::Added);
}

PerkPickedHapticsSystem::PerkPickedHapticsSystem(Contexts& contexts)
    : HapticTriggerSystem(contexts, contexts.game(), HapticStrength::Medium) {}

std::unique_ptr<ecs::Collector<GameEntity>>
PerkPickedHapticsSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::ActivePerk(), ecs::GroupEvent::Added);
}

EnemyDeadHapticSystem::EnemyDeadHapticSystem(Contexts& contexts)
    : HapticTriggerSystem(contexts, contexts.game(), HapticStrength::Low) {}

std::unique_ptr<ecs::Collector<GameEntity>>
EnemyDeadHapticSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    // Dead is not limited to enemies here; Filter drops entities without the Enemy component.
    return context.CreateCollector(GameMatcher::Dead(), ecs::GroupEvent::Added);
}

AttackRequestHapticsSystem::AttackRequestHapticsSystem(Contexts& contexts)
    : HapticTriggerSystem(contexts, contexts.game(), HapticStrength::Low) {}

std::unique_ptr<ecs::Collector<GameEntity>>
AttackRequestHapticsSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    // Wakes on the hit timestamp, while Filter also asks for the attack request, so a timestamp
    // alone gives no vibration.
    return context.CreateCollector(GameMatcher::AttackHitTimestamp(), ecs::GroupEvent::Added);
}

GameStateHapticsSystem::GameStateHapticsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<MetaEntity>>
GameStateHapticsSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

// Reads the first entity without a size check, so it must be called with a non-empty list.
// Requests at most one vibration per run.
void GameStateHapticsSystem::Execute(const std::vector<MetaEntity*>& entities) {
    // GameState is unique: one entity at most.
    const GameState state = entities.front()->gameState().current;
    if (state == GameState::Gameplay) {
        RequestHaptic(_contexts, HapticStrength::Medium);
        return;
    }
    // A game over without a result stays silent, and so does any state other than Gameplay and
    // GameOver.
    if (state != GameState::GameOver || !_contexts.meta().hasGameResult())
        return;
    // Success asks for Medium and Failure for Low. For example, GameOver with Failure creates a
    // Low request, which CalculateStrength later maps to LightImpact. Another result value creates
    // nothing.
    const GameResult result = _contexts.meta().gameResult().value;
    if (result == GameResult::Success)
        RequestHaptic(_contexts, HapticStrength::Medium);
    else if (result == GameResult::Failure)
        RequestHaptic(_contexts, HapticStrength::Low);
}

} // namespace Ostrel
