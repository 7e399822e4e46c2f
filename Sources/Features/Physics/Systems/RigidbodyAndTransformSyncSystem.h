#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <vector>

class Contexts;

namespace Ostrel {

class FrameTimer;

// After the world advanced: bodies, and entities that follow their transform
// without a body, write their pose and velocities into their components in
// place and shift their snapshots.
class RigidbodyAndTransformSyncSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit RigidbodyAndTransformSyncSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer) { _frameTimer = &frameTimer; }
    void Execute() override;

private:
    ecs::Group<GameEntity>& _rbGroup;
    ecs::Group<GameEntity>& _noRbGroup;
    std::vector<GameEntity*> _buffer;
    FrameTimer* _frameTimer = nullptr;
};

} // namespace Ostrel
