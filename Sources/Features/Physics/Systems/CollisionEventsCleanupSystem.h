#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <vector>

class Contexts;

namespace Ostrel {

class FrameTimer;

// Destroys the trigger and collision events of earlier frames, in the first
// fixed step of each frame, before the world advances. Events made in one
// frame therefore live through every later fixed step of that frame and its
// variable step, so consumers in either list see each of them.
class CollisionEventsCleanupSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit CollisionEventsCleanupSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer) { _frameTimer = &frameTimer; }
    void Execute() override;

private:
    Contexts& _contexts;
    ecs::Group<InputEntity>& _group;
    std::vector<InputEntity*> _buffer;
    FrameTimer* _frameTimer = nullptr;
    int _lastCleanedFrame = -1;
};

} // namespace Ostrel
