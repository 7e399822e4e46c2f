/*
 * Declares the reactive systems that carry a pause from request to time scale. They share one
 * shape: GetTrigger picks the component to watch, Filter drops entities that no longer fit, and
 * Execute acts on the rest. The base class names the context being watched: meta for the game
 * state, input for requests, game for the flag itself. The two systems that change the time scale
 * are also injectable and do nothing until Init has given them the FrameTimer.
 */
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class FrameTimer;

// Clears the pause as a run enters PreGameplay.
class PauseInitSystem final : public ecs::ReactiveSystem<MetaEntity> {
public:
    explicit PauseInitSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    // Held by reference, so the contexts must outlive the system. It watches meta but writes to
    // game, hence the need for all of them.
    Contexts& _contexts;
};

// Applies the first pause request of the step; every request is flagged for destruction.
class PauseRequestSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    explicit PauseRequestSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
};

// Time stands still while paused.
class PauseTimeScaleSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    explicit PauseTimeScaleSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    // Keeps only the address, so the timer must outlive the system. The present flag is not
    // applied here: a pause set before this call changes the scale only when the flag is next
    // collected.
    void Init(FrameTimer& frameTimer) { _frameTimer = &frameTimer; }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    Contexts& _contexts;
    FrameTimer* _frameTimer = nullptr;
};

// Leaving Gameplay restores the time scale; the pause flag stays until the next run.
class PauseTimeScaleResetSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    // The contexts are needed only to pick the one to watch; the reset reads no flag, so it keeps
    // no reference to them.
    explicit PauseTimeScaleResetSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer) { _frameTimer = &frameTimer; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    // Null until Init; a run that ends before then leaves the scale as it was.
    FrameTimer* _frameTimer = nullptr;
};

} // namespace Ostrel
