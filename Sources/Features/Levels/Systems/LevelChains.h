// The asynchronous chains the level requests become.
#pragma once

#include "Engine/Core/Task.h"
#include "Sources/Features/Levels/LevelTypes.h"

#include <memory>

namespace Ostrel {

class LevelService;
class SagaMapService;

// How long a chain waits on the real-time clock before it starts, so the
// loading screen covers the screen first.
inline constexpr float kLevelChainDelaySeconds = 0.5f;

engine::Task<> LevelLoadChain(LevelService& levelService, SagaMapService& sagaMapService,
                              std::shared_ptr<LevelConfig> level, int levelIndex);
engine::Task<> LevelRestartChain(LevelService& levelService);
engine::Task<> LevelUnloadChain(LevelService& levelService);

} // namespace Ostrel
