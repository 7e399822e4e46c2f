#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <string_view>
#include <utility>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class FrameTimer;

// Second in the fixed step: kinematic entities moved by other code take
// their pose from their transform, shift their snapshot and derive their
// velocity from the move (zero in a step of length 0).
class NotSimulatedBodySyncSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "NotSimulatedBodySyncSystem";

    explicit NotSimulatedBodySyncSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer, engine::Log* log = nullptr);
    void Execute() override;

private:
    void WarnIfInterpolated(GameEntity& entity);

    Contexts& _contexts;
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _buffer;
    FrameTimer* _frameTimer = nullptr;
    engine::Log* _log = nullptr;
    // Entities (with their creation index) that are both NotSimulated and
    // Interpolated and were named in the log: the interpolation overrides the
    // pose their owner gives them.
    std::vector<std::pair<GameEntity*, int>> _warned;
};

} // namespace Ostrel
