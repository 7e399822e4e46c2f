#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <vector>

class Contexts;

namespace Ostrel {

class FrameTimer;

// In the variable step: interpolated entities (NotSimulated ones included)
// show the pose the elapsed fraction of a step of the way from their
// previous physics pose to the current one.
class RigidbodyInterpolationSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit RigidbodyInterpolationSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer) { _frameTimer = &frameTimer; }
    void Execute() override;

private:
    Contexts& _contexts;
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _buffer;
    FrameTimer* _frameTimer = nullptr;
};

} // namespace Ostrel
