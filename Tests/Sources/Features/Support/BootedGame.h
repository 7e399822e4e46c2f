// The game booted from the real content, progress in memory, stepped by hand:
// for tests that look at what the content brings into a level.
#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace Ostrel::Testing {

class BootedGame {
public:
    static constexpr float kFrame = 1.0f / 30.0f;

    // Boots to the title screen; false when it does not get there in 10 s.
    bool Boot(const std::filesystem::path& content, std::uint64_t seed) {
        runtime.log().AddSink(logSink);
        host.emplace(runtime, GameHostOptions{.contentRoot = content, .contexts = &contexts, .seed = seed});
        host->Start();
        return StepUntil([&] { return State() == GameState::TitleScreen; }, 10.0f);
    }
    // Loads a level of the default track's first zone (0-based) and waits for Gameplay.
    bool PlayLevel(int level) {
        LevelService& levels = host->scenes().ContainerOf("Core")->Resolve<LevelService>();
        levels.RequestLevelLoad(levels.Descriptor(ZoneListType::Default, 0, level));
        return StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f);
    }
    GameState State() {
        return contexts.meta().hasGameState() ? contexts.meta().gameState().current : GameState::None;
    }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            if (done())
                return true;
            runtime.Step(kFrame);
        }
        return done();
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    std::optional<GameHost> host;
};

} // namespace Ostrel::Testing
