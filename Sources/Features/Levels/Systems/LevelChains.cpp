/*
 * Puts the shared delay in front of the LevelService calls that load, restart or unload a level;
 * the request systems start these chains through RunChain, so they do not overlap.
 */
#include "Sources/Features/Levels/Systems/LevelChains.h"

#include "Engine/Core/Runtime.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/SagaMap/Services/SagaMapService.h"

#include <utility>

namespace Ostrel {

engine::Task<> LevelLoadChain(LevelService& levelService, SagaMapService& sagaMapService,
                              std::shared_ptr<LevelConfig> level, int levelIndex) {
    co_await levelService.runtime().WaitForRealSeconds(kLevelChainDelaySeconds);
    // Awaited before LoadLevel, so the saga map is gone when the level scene comes in.
    co_await sagaMapService.UnloadSagaMap();
    co_await levelService.LoadLevel(std::move(level), levelIndex);
}

engine::Task<> LevelRestartChain(LevelService& levelService) {
    co_await levelService.runtime().WaitForRealSeconds(kLevelChainDelaySeconds);
    co_await levelService.RestartLevel();
}

engine::Task<> LevelUnloadChain(LevelService& levelService) {
    co_await levelService.runtime().WaitForRealSeconds(kLevelChainDelaySeconds);
    co_await levelService.UnloadLevel();
}

} // namespace Ostrel
