#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

class Contexts;
class GameEntity;

namespace engine {
class Log;
}

namespace Ostrel {

class FrameTimer;

// Fires, once per fixed step, every timer whose clock is strictly past its due
// time, then destroys its entity. A callback that throws is logged and its timer
// destroyed all the same; the other timers of the pass go on.
class TimerSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit TimerSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer, engine::Log& log);

    void Execute() override;

private:
    struct Pending {
        GameEntity* entity;
        int creationIndex;
    };

    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _members;
    std::vector<Pending> _buffer;
    FrameTimer* _frameTimer = nullptr;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
