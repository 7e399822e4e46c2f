#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

class Contexts;
class InputEntity;

namespace engine {
class Log;
}

namespace Ostrel {

class FrameTimer;
struct InputConfig;
struct TouchInternalData;

// Base of the detection systems that walk every touch entity, in the group's
// order, with the input configuration and the game clock: taps, swipes and
// drags. Nothing runs before it is injected.
class TouchPassSystem : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig, FrameTimer& frameTimer, engine::Log* log = nullptr);

    void Execute() final;

protected:
    explicit TouchPassSystem(Contexts& contexts);

    // One touch of the pass; false ends the pass for the touches after it.
    virtual bool Visit(InputEntity& entity, TouchInternalData& data) = 0;

    Contexts& _contexts;
    InputConfig* _inputConfig = nullptr;
    FrameTimer* _frameTimer = nullptr;
    engine::Log* _log = nullptr;

private:
    ecs::Group<InputEntity>& _touches;
    std::vector<InputEntity*> _buffer;
};

} // namespace Ostrel
