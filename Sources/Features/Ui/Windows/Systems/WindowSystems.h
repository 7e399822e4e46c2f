#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// Starts the run with an empty window stack.
class WindowStackInitSystem final : public ecs::IInitializeSystem {
public:
    explicit WindowStackInitSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Initialize() override;

private:
    Contexts& _contexts;
};

// On every game-state change (also to the same state) asks to close each
// stacked window that is not listed for both the state left and the state
// entered.
class OnGameStateChangeWindowCloseSystem final : public ecs::ReactiveSystem<MetaEntity> {
public:
    explicit OnGameStateChangeWindowCloseSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
};

// Puts the requested window on top of the stack, current and opened.
class WindowOpenSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    explicit WindowOpenSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
};

// Takes the requested window off the stack and clears its Opened flag; the
// window below becomes current when the closed one was.
class WindowCloseSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    explicit WindowCloseSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
};

} // namespace Ostrel
