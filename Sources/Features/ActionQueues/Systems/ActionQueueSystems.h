#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// An action queued with an owner counts as done once the owner is
// destroyed: its marker goes, which lets its target's queue move on.
class QueuedActionOwnerSystem final : public ecs::IExecuteSystem {
public:
    explicit QueuedActionOwnerSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Execute() override;

private:
    Contexts& _contexts;
};

// Starts the next action queued on the current panel while the main menu
// shows it and no window covers it.
class PanelActionQueuesSystem final : public ecs::ReactiveSystem<UiEntity>, public ecs::IInitializeSystem {
public:
    explicit PanelActionQueuesSystem(Contexts& contexts);
    void Initialize() override;

protected:
    std::unique_ptr<ecs::Collector<UiEntity>> GetTrigger(ecs::Context<UiEntity>& context) override;
    bool Filter(UiEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<UiEntity*>& entities) override;

private:
    Contexts& _contexts;
};

// Starts the next action queued on the current game state.
class GameStateActionQueuesSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                          public ecs::IInitializeSystem {
public:
    explicit GameStateActionQueuesSystem(Contexts& contexts);
    void Initialize() override;

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
};

// Starts the next action queued on the current window.
class WindowActionQueuesSystem final : public ecs::ReactiveSystem<UiEntity>, public ecs::IInitializeSystem {
public:
    explicit WindowActionQueuesSystem(Contexts& contexts);
    void Initialize() override;

protected:
    std::unique_ptr<ecs::Collector<UiEntity>> GetTrigger(ecs::Context<UiEntity>& context) override;
    bool Filter(UiEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<UiEntity*>& entities) override;

private:
    Contexts& _contexts;
};

// While the loading screen covers the screen, starts each queued action in
// turn without waiting for the one before; an empty queue raises
// LoadingScreenQueuedActionsCompleted.
class LoadingScreenActionQueuesSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                              public ecs::IInitializeSystem {
public:
    explicit LoadingScreenActionQueuesSystem(Contexts& contexts);
    void Initialize() override;

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
};

} // namespace Ostrel
