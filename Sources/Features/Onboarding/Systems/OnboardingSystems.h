#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// Gives the tutorial targets their registry; one made by a target that
// registered first (while the core scene was built) is kept.
class TutorialTargetsRegistryInitSystem final : public ecs::IInitializeSystem {
public:
    explicit TutorialTargetsRegistryInitSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Initialize() override;

private:
    Contexts& _contexts;
};

// The tutorial event entities live for one step.
class TutorialEventDestroySystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit TutorialEventDestroySystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<GameEntity*>& entities) override;
};

} // namespace Ostrel
