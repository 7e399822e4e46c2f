/*
 * Runs the pause as a chain of reactive systems over three ECS contexts. A game state of
 * PreGameplay writes false into the game context's pause flag, and an input entity with a request
 * writes its own value there. The time scale system collects changes of that flag and sets the
 * frame timer to 0 or 1. The reset system watches the game state instead and puts the scale back
 * to 1 without touching the flag. The systems never call each other: they meet only in the flag
 * and the FrameTimer, which must be handed over through Init before the scale can change.
 */
#include "Sources/Features/Pause/Systems/PauseSystems.h"

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Pause/Systems/PauseSystem.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

// The two writers of the flag are added ahead of the system that reads it, so with systems run in
// the order added a request reaches the time scale in the same step.
PauseSystem::PauseSystem(Contexts& contexts)
    : InjectableFeature("PauseSystem") {
    Add(std::make_unique<PauseInitSystem>(contexts));
    Add(std::make_unique<PauseRequestSystem>(contexts));
    Add(std::make_unique<PauseTimeScaleSystem>(contexts));
    Add(std::make_unique<PauseTimeScaleResetSystem>(contexts));
}

PauseInitSystem::PauseInitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<MetaEntity>> PauseInitSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

bool PauseInitSystem::Filter(MetaEntity& entity) {
    // The component is checked before it is read, as the entity may have lost it since it was
    // collected.
    return entity.hasGameState() && entity.gameState().current == GameState::PreGameplay;
}

void PauseInitSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    // The collected entities serve only as a signal, because the flag belongs to the whole game
    // context.
    _contexts.game().ReplacePause(false);
}

PauseRequestSystem::PauseRequestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<InputEntity>>
PauseRequestSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::PauseRequest(), ecs::GroupEvent::Added);
}

bool PauseRequestSystem::Filter(InputEntity& entity) {
    return entity.hasPauseRequest();
}

void PauseRequestSystem::Execute(const std::vector<InputEntity*>& entities) {
    // Later requests of the same step lose: with true followed by false the game ends up paused.
    // front() needs a non-empty list.
    _contexts.game().ReplacePause(entities.front()->pauseRequest().value);
    // The requests that lost are flagged too, so none of them stays behind to be taken for a live
    // one.
    for (InputEntity* request : entities)
        request->isDestroyed(true);
}

PauseTimeScaleSystem::PauseTimeScaleSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts) {}

void PauseTimeScaleSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>());
}

std::unique_ptr<ecs::Collector<GameEntity>>
PauseTimeScaleSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::Pause(), ecs::GroupEvent::Added);
}

bool PauseTimeScaleSystem::Filter(GameEntity& entity) {
    return entity.hasPause();
}

void PauseTimeScaleSystem::Execute(const std::vector<GameEntity*>& /*entities*/) {
    // Reads the flag from the context and not from the collected entity, so the scale follows the
    // value that holds now: true gives 0, false gives 1. Without a timer the change is skipped.
    if (_frameTimer != nullptr && _contexts.game().hasPause())
        _frameTimer->TimeScale(_contexts.game().pause().value ? 0.0f : 1.0f);
}

PauseTimeScaleResetSystem::PauseTimeScaleResetSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta()) {}

void PauseTimeScaleResetSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
PauseTimeScaleResetSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

bool PauseTimeScaleResetSystem::Filter(MetaEntity& entity) {
    // Tests the state that was left, not the one entered, so it does not matter where the run goes
    // after Gameplay.
    return entity.hasGameState() && entity.gameState().previous == GameState::Gameplay;
}

void PauseTimeScaleResetSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    // Sets the scale directly, since the flag may still be true at this point and would ask for 0.
    if (_frameTimer != nullptr)
        _frameTimer->TimeScale(1.0f);
}

} // namespace Ostrel
