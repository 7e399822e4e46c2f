/*
 * Boots the whole game on a temporary data folder and checks which level calls reach the analytics
 * SDK. Tests set progress, loaded zone, game state and result directly in the meta context, step
 * the runtime a few frames, and read back the JSON lines that the SDK wrote to its file. Progress
 * and Load must come before Enter or Result, because the level name is worked out from both at the
 * moment of reporting. The log sink serves the cases where nothing is sent but a warning.
 */
#include "Engine/Analytics/JsonLinesAnalyticsSdk.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Boots the game on its own root and data folder, gives the meta context a
// track of two zones (5 and 3 levels) and reads what the fixed step reports.
class AnalyticsFixedStepTest : public ::testing::Test {
protected:
    AnalyticsFixedStepTest() {
        // Added before the host starts, so messages from the boot are recorded too.
        runtime_.log().AddSink(logSink_);
        host_.emplace(runtime_, GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR,
                                                .dataFolder = dataFolder_.path(),
                                                .contexts = &contexts_,
                                                .seed = 5});
        host_->Start();
        // Stops at the title screen or after 10 seconds of runtime time, so a boot that gets stuck
        // ends in a failed check and not in an endless loop.
        while ((!contexts_.meta().hasGameState() ||
                contexts_.meta().gameState().current != GameState::TitleScreen) &&
               runtime_.time().time() < 10.0)
            runtime_.Step(kFrame);
        track_->type = ZoneListType::Default;
        for (int count : {5, 3}) {
            auto zone = std::make_shared<ZoneConfig>();
            for (int i = 0; i < count; ++i)
                zone->levels.push_back(std::make_shared<LevelConfig>());
            track_->zones.push_back(zone);
        }
    }

    // Both indices count from 0. The lookups use at(), so a position outside the 5 and 3 levels
    // throws: (1, 2) is the last valid one.
    void Progress(int zone, int level) {
        if (trackEntity_ == nullptr) {
            // The level feature made the default track's entity from the content; it plays this track now.
            trackEntity_ = ContextsExtensions::GetEntityWithZoneList(contexts_.meta(), ZoneListType::Default);
            if (trackEntity_ == nullptr) {
                trackEntity_ = contexts_.meta().CreateEntity();
                trackEntity_->AddZoneList(ZoneListType::Default, track_);
            } else {
                // The entity is kept and only its track is swapped, so lookups by the default type
                // still find a single entity.
                trackEntity_->ReplaceZoneList(ZoneListType::Default, track_);
            }
        }
        const auto& zoneConfig = track_->zones.at(static_cast<std::size_t>(zone));
        trackEntity_->ReplaceMaxUnlockedZone(zoneConfig, zone);
        trackEntity_->ReplaceMaxUnlockedLevel(zoneConfig->levels.at(static_cast<std::size_t>(level)), level);
    }
    void Load(int zone) {
        contexts_.meta().ReplaceLoadedZone(track_->zones[static_cast<std::size_t>(zone)], zone, track_);
    }
    // Replacing the state with the same value still counts as an entry; the tests that enter
    // Gameplay twice in a row depend on that. Three frames are 3/60 = 0.05 s, which gives the
    // fixed step time to react.
    void Enter(GameState state) {
        const GameState previous = contexts_.meta().gameState().current;
        contexts_.meta().ReplaceGameState(state, previous);
        Frames(3);
    }
    void Result(GameResult result) {
        contexts_.meta().ReplaceGameResult(result);
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime_.Step(kFrame);
    }

    // Reads the file from the start each time, so the result holds all calls since the boot. If
    // the file does not exist the stream fails to open and the list is empty, which the tests for
    // silence accept as no calls.
    std::vector<nlohmann::json> Calls() const {
        std::vector<nlohmann::json> calls;
        std::ifstream stream(dataFolder_.path() / engine::JsonLinesAnalyticsSdk::kFileName);
        for (std::string line; std::getline(stream, line);)
            calls.push_back(nlohmann::json::parse(line));
        return calls;
    }

    // Declared first, so the folder outlives the runtime and the host that work in it. In the same
    // way host_ comes after contexts_, which it points to.
    engine::test::TemporaryFolder dataFolder_;
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    std::optional<GameHost> host_;
    std::shared_ptr<ZoneList> track_ = std::make_shared<ZoneList>();
    MetaEntity* trackEntity_ = nullptr;
};

nlohmann::json Started(const std::string& level) {
    return {{"call", "GameStarted"}, {"arguments", {{"levelName", level}}}, {"properties", nullptr}};
}
// The score is 0.0 for wins and losses alike in these tests.
nlohmann::json Finished(const std::string& level, bool won) {
    return {{"call", "GameFinished"},
            {"arguments", {{"levelCompleted", won}, {"score", 0.0}, {"levelName", level}}},
            {"properties", nullptr}};
}

TEST_F(AnalyticsFixedStepTest, AStartUpSendsNoCustomEventToTheSdk) {
    ASSERT_EQ(contexts_.meta().gameState().current, GameState::TitleScreen);
    EXPECT_TRUE(Calls().empty()) << "installation and session events are dropped by the bound service";
}

TEST_F(AnalyticsFixedStepTest, TheNewestLevelIsReportedOnStartWinAndLoss) {
    // A start or a loss adds 1 to the unlocked index: 2 gives Level: 3. A win uses the index as it
    // stands, already moved on to 3, and so gives Level: 3 again.
    Progress(0, 2);
    Load(0);
    Enter(GameState::Gameplay);
    // A win: the level feature has moved the highest unlocked level on first.
    Progress(0, 3);
    Result(GameResult::Success);
    Progress(0, 2);
    Enter(GameState::Gameplay);
    Result(GameResult::Failure);
    // Leaving the level is reported like a loss, which accounts for the fifth call.
    Result(GameResult::PlayerExit);

    EXPECT_EQ(Calls(), (std::vector<nlohmann::json>{Started("Level: 3"), Finished("Level: 3", true),
                                                    Started("Level: 3"), Finished("Level: 3", false),
                                                    Finished("Level: 3", false)}));
}

TEST_F(AnalyticsFixedStepTest, WinningAZonesLastLevelPairsTheOldZoneWithTheNewZonesFirstLevel) {
    Progress(0, 4);
    Load(0);
    Enter(GameState::Gameplay);
    // The loaded zone is still 0, with no levels before it, and the new index is 0, so the win is
    // named 0 + 0 = Level: 0.
    Progress(1, 0);
    Result(GameResult::Success);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], Finished("Level: 0", true));
}

TEST_F(AnalyticsFixedStepTest, AReplayReportsTheHighestUnlockedLevel) {
    // The number is the count of levels before the loaded zone plus the unlocked index plus 1:
    // zone 0 gives 0 + 2 + 1 = 3, zone 1 gives 5 + 2 + 1 = 8.
    Progress(1, 2);
    Load(0);
    Enter(GameState::Gameplay);
    Load(1);
    Enter(GameState::Gameplay);
    EXPECT_EQ(Calls(), (std::vector<nlohmann::json>{Started("Level: 3"), Started("Level: 8")}));
}

TEST_F(AnalyticsFixedStepTest, AResultOfNoneSendsNothing) {
    Progress(0, 1);
    Load(0);
    Result(GameResult::None);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AnalyticsFixedStepTest, WithoutALoadedZoneOrTrackEntityNothingIsSentAndAWarningIsLogged) {
    Enter(GameState::Gameplay);
    Result(GameResult::Failure);
    EXPECT_TRUE(logSink_->Contains("no zone is loaded", engine::LogLevel::Warning));

    // The track the content made for the save is taken away.
    if (MetaEntity* made = ContextsExtensions::GetEntityWithZoneList(contexts_.meta(), ZoneListType::Default))
        made->Destroy();
    // With a zone loaded the report gets past the first warning and reaches the lookup of the
    // track entity, which now fails.
    Load(0);
    Enter(GameState::Gameplay);
    EXPECT_TRUE(logSink_->Contains("no progress entity", engine::LogLevel::Warning));
    EXPECT_TRUE(Calls().empty());
}

} // namespace
} // namespace Ostrel
