// The shop's per-run systems: no free rerolls at the start of a run, and the
// heal item's heal at the moment it is bought.
#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class SetFreeRerollsSystem final : public EnterGameStateSystem {
public:
    explicit SetFreeRerollsSystem(Contexts& contexts)
        : EnterGameStateSystem(contexts, GameState::Gameplay) {}

protected:
    void OnEnter(GameState previous) override;
};

// A bought heal raises the captain by its fraction of the maximum, never above it; a Dead captain stays dead.
class HealPlayerByItemSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit HealPlayerByItemSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.hasActivePerk(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    Contexts& _contexts;
};

} // namespace Ostrel
