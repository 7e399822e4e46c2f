#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

class Contexts;
class GameEntity;

namespace Ostrel {

class GameplayObjectPoolService;

// Returns the objects of game entities flagged Destroyed and Poolable to the
// gameplay pool, before the destroyed-entity sweeps run.
class ObjectPoolDespawnSystem final : public ecs::ICleanupSystem, public engine::IInjectable {
public:
    explicit ObjectPoolDespawnSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(GameplayObjectPoolService& objectPoolService) { _objectPoolService = &objectPoolService; }

    void Cleanup() override;

private:
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _buffer;
    GameplayObjectPoolService* _objectPoolService = nullptr;
};

} // namespace Ostrel
