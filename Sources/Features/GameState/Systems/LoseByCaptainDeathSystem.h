#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class GameStateService;

// Ends the run with Failure when the captain's health drops to 0 or below
// during Gameplay; in any other state nothing happens.
class LoseByCaptainDeathSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    explicit LoseByCaptainDeathSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    GameStateService* _gameStateService = nullptr;
};

} // namespace Ostrel
