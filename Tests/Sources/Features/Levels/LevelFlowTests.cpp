/*
 * Runs the level flow of the booted game from end to end: requests to load, unload and restart,
 * the game states around them, and how progress is stored and advanced. The tests act through the
 * level service, console commands or the contexts, step the clock until the flow settles, then
 * read contexts, storage, loaded scenes and the log. Several change the zone-list registry while
 * booting, because the track is built from it at the start. Track levels are given as zone and
 * level index, both counted from 0.
 */
#include "Tests/Sources/Features/Levels/LevelFlowWorld.h"

#include <map>

namespace Ostrel {
namespace {

using Testing::kFrame;
using Testing::kRegistry;
using Testing::LevelFlowTest;

// Storage is filled first and the save flag raised afterwards, since the track entity is brought
// up to date when the flag comes on. For a stored 5/1 the index stays 5, the config is that of
// zone 1 and the level is 1.
TEST_F(LevelFlowTest, StoredProgressBecomesTheTrackEntity) {
    Boot();
    struct Case {
        int storedZone, storedLevel;
        int zone, zoneConfig, level;
    };
    // A zone beyond the track keeps its number on the last zone; the level is clamped into it.
    for (const Case& c :
         {Case{1, 2, 1, 1, 2}, Case{5, 1, 5, 1, 1}, Case{0, 9, 0, 0, 2}, Case{0, -3, 0, 0, 0}}) {
        Storage().SetInt(SaveKeys::GetMaxUnlockedZoneKey(ZoneListType::Default), c.storedZone);
        Storage().SetInt(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default), c.storedLevel);
        // The flag is already up after booting, so it is lowered first to make raising it a
        // change.
        contexts_.meta().isSaveLoaded(false);
        contexts_.meta().isSaveLoaded(true);
        Frames(2);
        EXPECT_EQ(Unlocked(), std::make_pair(c.zone, c.level)) << c.storedZone << "/" << c.storedLevel;
        EXPECT_EQ(Track().maxUnlockedZone().value,
                  TrackConfig()->zones[static_cast<std::size_t>(c.zoneConfig)]);
        EXPECT_EQ(Track().maxUnlockedLevel().value, Track().maxUnlockedZone().value->GetLevelConfig(c.level));
    }
}

TEST_F(LevelFlowTest, TwoLoadsInOneStepLoadOnlyTheFirst) {
    Boot();
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 1));
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 2));
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level02"});
    EXPECT_EQ(contexts_.meta().loadedLevel().index, 1);
    // The second request must be used up as well, or it would start a load of its own later.
    EXPECT_TRUE(contexts_.input().GetGroup(InputMatcher::LevelLoadRequest()).count() == 0);
}

// Two frames separate the requests, so the second arrives when the first has already been taken
// up. A leftover of the first load would show as a second scene or a second ship. Level04 is the
// first level of zone 1, after the three of zone 0.
TEST_F(LevelFlowTest, LoadsInTwoStepsRunOneAfterTheOtherAndLeaveOneSceneAndOneShip) {
    Boot();
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
    Frames(2);
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 1, 0));
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    EXPECT_EQ(contexts_.input().hasLevelLoading(), false);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level04"});
    EXPECT_EQ(Ships().size(), 1u);
    EXPECT_EQ(contexts_.meta().loadedZone().index, 1);
}

TEST_F(LevelFlowTest, TheAssetsOnlyALevelSceneNamedGoWithIt) {
    Boot();
    constexpr const char* kShopItem = "Configs/Shop/HealItem"; // named by the level scenes only
    // Each level's scene names assets of its own (its kinds of enemies):
    // a second visit finds as many loaded as the first.
    std::map<int, std::size_t> loadedWith;
    // Each level is visited again after the other one, so assets left behind by either would raise
    // the count on the return.
    for (int level : {0, 1, 0, 1, 0}) {
        Load(0, level);
        const std::size_t count = host_->assets().loadedCount();
        // The first visit stores the count; emplace leaves an existing entry alone, so later
        // visits are compared with the first.
        if (auto [first, isNew] = loadedWith.emplace(level, count); !isNew) {
            EXPECT_EQ(count, first->second) << "level " << level;
        }
    }
    const std::size_t loaded = loadedWith.at(0);
    ASSERT_NE(host_->assets().Find(kShopItem), nullptr);
    Levels().RequestLevelUnload();
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return !contexts_.meta().hasLoadedLevel(); }, 5.0f));
    // The assets may be released some frames after the level is reported as unloaded.
    Frames(5);
    EXPECT_EQ(host_->assets().Find(kShopItem), nullptr);
    // The loop ended on level 0, so its count is the one to compare with.
    EXPECT_LT(host_->assets().loadedCount(), loaded);
    EXPECT_NE(host_->assets().Find(kRegistry), nullptr) << "the game's own configuration stays";
    EXPECT_NE(host_->assets().Find("Materials/ZoneStagePlayed"), nullptr) << "the core scene is still loaded";
}

TEST_F(LevelFlowTest, ARestartEndsTheRunAndReloadsTheSameLevelAfterTheDelay) {
    Boot();
    Load(0, 1);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
    engine::GameObject* oldShip = Ships().at(0);
    // The id is copied because the ship is destroyed by the reload and the pointer must not be
    // followed afterwards.
    const int oldShipId = oldShip->instanceId();
    Levels().RequestLevelRestart();
    Frames(2);
    EXPECT_EQ(State(), GameState::GameOver);
    EXPECT_EQ(contexts_.meta().gameResult().value, GameResult::Restart);
    ASSERT_EQ(Ships().size(), 1u);
    // Comparing ids tells the old ship from a new one, which a count of one could not.
    EXPECT_EQ(Ships()[0]->instanceId(), oldShipId) << "the level stays until the delay has passed";
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    ASSERT_EQ(Ships().size(), 1u);
    EXPECT_NE(Ships()[0]->instanceId(), oldShipId);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level02"});
    EXPECT_TRUE(StepUntil([&] { return State() == GameState::PreGameplay; }, 1.0f));
}

// With a delay of 0 the state PreGameplay must be skipped entirely and not merely be short, hence
// the check on the recorded states.
TEST_F(LevelFlowTest, WithoutAnEnterDelayTheLevelGoesStraightToGameplay) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->gameplayEnterDelay = 0.0f; });
    Load(0, 0);
    EXPECT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 0.5f));
    EXPECT_EQ(states_.Entered(GameState::PreGameplay), 0);
}

TEST_F(LevelFlowTest, ATrackThatDoesNotEnterGameplayByItselfWaitsInPreGameplayAndSaysSoAtLoad) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->autoEnterGameplay = false; });
    EXPECT_TRUE(logSink_->Contains("does not enter gameplay by itself", engine::LogLevel::Warning));
    Load(0, 0);
    // 90 frames are 3 seconds, the time other tests here allow for reaching gameplay.
    Frames(90);
    EXPECT_EQ(State(), GameState::PreGameplay);
    EXPECT_EQ(states_.Entered(GameState::Gameplay), 0);
}

// The value is position over finish distance: 120 / 80 = 1.5. A clamped value would stop at 1.
TEST_F(LevelFlowTest, ProgressAlongTheCourseIsNotClamped) {
    Boot();
    Load(0, 0);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
    engine::GameObject* ship = Ships().at(0);
    // The ship's own components come with the ship feature; the level scene's ship is flagged here.
    GameEntity* shipEntity =
        ContextsExtensions::GetEntityWithSceneObject(contexts_.game(), engine::Ref<engine::GameObject>(ship));
    ASSERT_NE(shipEntity, nullptr);
    shipEntity->isShip(true);
    ship->transform().SetPosition({0.0f, 0.0f, 120.0f}); // past the finish at 80
    Frames(3);
    ASSERT_TRUE(contexts_.meta().hasLevelProgress());
    EXPECT_FLOAT_EQ(contexts_.meta().levelProgress().value, 1.5f);
}

// Each case sets the furthest unlocked level, wins one level and compares both the track entity
// and the storage. Winning 0/2 from 0/2 leads to 1/0, the next zone's first level, while winning
// 0/2 from 1/1 changes nothing.
TEST_F(LevelFlowTest, AWinAdvancesAndStoresProgressAndAReplayUnlocksNothing) {
    Boot();
    struct Case {
        int fromZone, fromLevel; // furthest unlocked before
        int playZone, playLevel;
        int toZone, toLevel;
    };
    for (const Case& c : {Case{0, 2, 0, 2, 1, 0},    // a newly reached zone is stored at its level 0
                          Case{1, 1, 0, 2, 1, 1},    // a replay
                          Case{1, 2, 1, 2, 1, 2}}) { // the last level keeps the player there, and still saves
        Progress(c.fromZone, c.fromLevel);
        // The marker -1 replaces whatever setting the progress has stored, so a value other than
        // -1 afterwards was written by the win.
        Storage().SetInt(SaveKeys::GetMaxUnlockedZoneKey(ZoneListType::Default), -1);
        Storage().SetInt(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default), -1);
        Load(c.playZone, c.playLevel);
        Win();
        EXPECT_EQ(Unlocked(), std::make_pair(c.toZone, c.toLevel)) << c.playZone << "/" << c.playLevel;
        // A replay is a level before the furthest unlocked one, ordered by zone and then by level.
        const bool replay =
            c.playZone < c.fromZone || (c.playZone == c.fromZone && c.playLevel < c.fromLevel);
        EXPECT_EQ(Stored(), replay ? std::make_pair(-1, -1) : std::make_pair(c.toZone, c.toLevel))
            << c.playZone << "/" << c.playLevel;
    }
}

// The zone of the track level stays loaded under the standalone level, so the win could be
// mistaken for one on the track. Progress has to stay at 0/0.
TEST_F(LevelFlowTest, AStandaloneWinAfterATrackLevelAdvancesNothing) {
    Boot();
    Progress(0, 0);
    Load(0, 0);
    auto standalone = std::make_shared<LevelConfig>();
    standalone->sceneName = "Level03";
    Levels().RequestLevelLoad(standalone);
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    EXPECT_EQ(contexts_.meta().loadedZone().index, 0) << "the track's zone stays loaded";
    Win();
    EXPECT_EQ(Unlocked(), std::make_pair(0, 0));
}

// There are two ways to ask. The console command answers with an error at once, while a request to
// the service is turned down in a later frame and logged. Level01 must stay loaded in both cases.
TEST_F(LevelFlowTest, ALoadThatNamesNoLevelIsRefusedAndNothingUnloads) {
    Boot();
    Load(0, 0);
    const auto result = host_->console().Execute("LoadLevel 0 7 Default");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("track Default, zone 0, level 7"), std::string::npos) << result.error;
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 5));
    Frames(2);
    EXPECT_TRUE(
        logSink_->Contains("refused to load: track Default, zone 0, level 5", engine::LogLevel::Error));
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 2.0f));
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level01"});
    // The track has two zones of three levels and absolute numbers start at 1, so 7 and 0 lie just
    // outside 1 to 6.
    EXPECT_FALSE(host_->console().Execute("LoadLevelWithAbsoluteIndex 7 Default").ok);
    EXPECT_FALSE(host_->console().Execute("LoadLevelWithAbsoluteIndex 0 Default").ok);
}

// The scene name is changed in the registry before the start, so the level exists in the track but
// its scene cannot be loaded. Load still returns, since a failed load ends the loading too.
TEST_F(LevelFlowTest, AMissingSceneFailsTheChainOnceAndTheScreenUncovers) {
    Boot([](ZoneListRegistryConfig& registry) {
        registry.zoneLists[0]->zones[0]->levels[1]->sceneName = "Missing";
    });
    Load(0, 1);
    // The extra frames give a repeated attempt time to show up as a second log line.
    Frames(10);
    EXPECT_EQ(LogCount("the level of scene \"Missing\" did not load"), 1u);
    EXPECT_EQ(State(), GameState::TitleScreen) << "the state stays";
    // A loading task that was never finished would keep the screen covered, so the count has to
    // come back to 0.
    EXPECT_TRUE(StepUntil([&] { return contexts_.ui().loadingTasksCount().value == 0; }, 1.0f));
}

TEST_F(LevelFlowTest, ADummyFirstTrackLoadsItsFirstLevelOnce) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->isDummy = true; });
    ASSERT_TRUE(StepUntil([&] { return contexts_.meta().hasLoadedLevel(); }, 5.0f));
    // Another 4 seconds in which a second load would show as a repeated state in the list below.
    Frames(120);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level01"});
    EXPECT_EQ(states_.entered,
              (std::vector<GameState>{GameState::TitleScreen, GameState::PreGameplay, GameState::Gameplay}));
}

TEST_F(LevelFlowTest, TheMainMenuHandsOverToTheFirstLevelUntilTheFirstTutorialIsDone) {
    Boot();
    struct Case {
        bool tutorialDone;
        bool loads;
    };
    // The case that loads comes last, because its load is still running when the loop ends and
    // would upset a case after it.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        Storage().SetBool(std::string(SaveKeys::tutorialPrefix) + "RandomUnitButtonTutorial", c.tutorialDone);
        States().SetState(GameState::MainMenu);
        Frames(2);
        EXPECT_EQ(contexts_.input().hasLevelLoading(), c.loads) << c.tutorialDone;
    }
}

// Zone 0 is lengthened to 5 levels while zone 1 keeps 3, so an index worked out with one fixed
// zone length would come out wrong. The added configs have no scene, which is enough for queries
// that load nothing.
TEST_F(LevelFlowTest, ServiceQueriesOnATrack) {
    Boot([](ZoneListRegistryConfig& registry) {
        auto& zone0 = registry.zoneLists[0]->zones[0]->levels;
        zone0.push_back(std::make_shared<LevelConfig>());
        zone0.push_back(std::make_shared<LevelConfig>()); // zone 0 has 5 levels now
    });
    LevelService& levels = Levels();
    struct Clamp {
        int zone, level, zoneOut, levelOut;
    };
    // The zone is clamped first and the level then into that zone: -2/7 becomes zone 0 and its
    // last level 4, 99/-1 becomes zone 1 and level 0.
    for (const Clamp& c : {Clamp{-2, 7, 0, 4}, Clamp{99, -1, 1, 0}, Clamp{1, 1, 1, 1}}) {
        int zone = c.zone;
        int level = c.level;
        levels.ClampZoneAndLevelIndices(zone, level, ZoneListType::Default);
        EXPECT_EQ(std::make_pair(zone, level), std::make_pair(c.zoneOut, c.levelOut))
            << c.zone << "/" << c.level;
    }
    Progress(0, 3);
    int maxUnlocked = 0;
    for (int zone = 0; zone < 2; ++zone)
        for (int level = 0; level < TrackConfig()->zones[static_cast<std::size_t>(zone)]->levelCount();
             ++level) {
            const LevelDescriptor descriptor = levels.Descriptor(ZoneListType::Default, zone, level);
            // With 0/3 as the furthest, levels 0 to 3 of zone 0 are unlocked; 0/4 and all of zone
            // 1 are not.
            EXPECT_EQ(levels.IsLevelUnlocked(descriptor), zone == 0 && level <= 3) << zone << "/" << level;
            maxUnlocked += levels.IsLevelCurrentlyMaxUnlocked(descriptor) ? 1 : 0;
            EXPECT_EQ(levels.GetLevelStars(descriptor), 0);
        }
    // Exactly one level of the track, 0/3, may count as the furthest.
    EXPECT_EQ(maxUnlocked, 1);
    // The service's next level stays on the track's last level; the track's own wraps.
    const LevelDescriptor last = levels.Descriptor(ZoneListType::Default, 1, 2);
    EXPECT_EQ(levels.GetNextLevel(last), last);
    EXPECT_EQ(levels.GetNextLevel(levels.Descriptor(ZoneListType::Default, 0, 4)),
              levels.Descriptor(ZoneListType::Default, 1, 0));
    EXPECT_EQ(TrackConfig()->GetNextLevel(last).levelIndex, 0);
    // The five levels of zone 0 plus index 2 plus 1 make 8, as the absolute number starts at 1.
    EXPECT_EQ(levels.GetAbsoluteLevelIndex(last), 8);
    EXPECT_TRUE(levels.IsLevelUnlocked(LevelDescriptor::Standalone(std::make_shared<LevelConfig>())));
}

// Changing the type leaves the track in the registry, but no longer under Default. The log has to
// name the registry's path so that the faulty asset can be found, and the console command must
// fail with a reason.
TEST_F(LevelFlowTest, ARegistryWithoutTheDefaultTrackIsReportedAndLoadLevelSaysSo) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->type = ZoneListType::Undefined; });
    EXPECT_TRUE(logSink_->Contains("has no track of type Default", engine::LogLevel::Error));
    EXPECT_TRUE(logSink_->Contains(kRegistry, engine::LogLevel::Error));
    const auto result = host_->console().Execute("LoadLevel 0 0 Default");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("the track Default has no zone-list entity"), std::string::npos)
        << result.error;
}

// The number of loading tasks after a change tells whether the screen is covered. It depends on
// the previous state as well: the title needs none when coming from None, one from the main menu
// and two from itself.
TEST_F(LevelFlowTest, GameStateChangesCoverTheScreenForAsLongAsTheRulesSay) {
    // Without maps: leaving the title would show one, a task of its own.
    Boot([](ZoneListRegistryConfig& registry) {
        for (const auto& zone : registry.zoneLists[0]->zones)
            zone->sagaMap.clear();
    });
    // The main menu would otherwise load the first level, a task of its own.
    Storage().SetBool(std::string(SaveKeys::tutorialPrefix) + "RandomUnitButtonTutorial", true);
    struct Case {
        GameState previous, current;
        int waits;
    };
    for (const Case& c : {Case{GameState::None, GameState::TitleScreen, 0},
                          Case{GameState::MainMenu, GameState::TitleScreen, 1},
                          Case{GameState::TitleScreen, GameState::TitleScreen, 2},
                          Case{GameState::TitleScreen, GameState::MainMenu, 1},
                          Case{GameState::GameOver, GameState::MainMenu, 1},
                          Case{GameState::MainMenu, GameState::PreGameplay, 0}}) {
        // Tasks of the case before have to run out first, or they would be counted with those of
        // this change.
        ASSERT_TRUE(StepUntil([&] { return contexts_.ui().loadingTasksCount().value == 0; }, 2.0f));
        // Writes the state directly together with a chosen previous one, so a pair can be tested
        // without playing up to it.
        contexts_.meta().ReplaceGameState(c.current, c.previous);
        Frames(1);
        EXPECT_EQ(contexts_.ui().loadingTasksCount().value, c.waits)
            << static_cast<int>(c.previous) << " -> " << static_cast<int>(c.current);
    }
}

} // namespace
} // namespace Ostrel
