#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr const char* kRegistry = "Configs/Levels/ZoneListRegistry";

// Every state the game enters, in order, as the state group reports it.
class StateRecorder final : public ecs::IGroupObserver {
public:
    void Watch(MetaContext& meta) {
        _group = &meta.GetGroup(MetaMatcher::GameState());
        _group->AddObserver(*this);
    }
    ~StateRecorder() override {
        if (_group != nullptr)
            _group->RemoveObserver(*this);
    }
    int Entered(GameState state) const {
        return static_cast<int>(std::count(entered.begin(), entered.end(), state));
    }

    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent* component) override {
        const auto* state = dynamic_cast<const GameStateComponent*>(component);
        if (state != nullptr && state->current != state->previous)
            entered.push_back(state->current);
    }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    void OnGroupDestroyed(ecs::GroupBase&) override { _group = nullptr; }

    std::vector<GameState> entered;

private:
    ecs::GroupBase* _group = nullptr;
};

// Boots the game from the real content with progress in memory, on the
// stepped clock, and plays levels of the default track (two zones of three).
class LevelFlowTest : public ::testing::Test {
protected:
    void Boot(const std::function<void(ZoneListRegistryConfig&)>& configure = {}) {
        runtime.log().AddSink(logSink);
        host.emplace(runtime,
                     GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts, .seed = 5});
        if (configure)
            configure(host->assets().Load<ZoneListRegistryConfig>(kRegistry));
        host->Start();
        states.Watch(contexts.meta());
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::TitleScreen; }, 10.0f));
        Frames(2);
    }

    LevelService& Levels() { return host->scenes().ContainerOf("Core")->Resolve<LevelService>(); }
    GameStateService& States() { return host->scenes().ContainerOf("Core")->Resolve<GameStateService>(); }
    IStorageService& Storage() { return host->projectContainer().Resolve<IStorageService>(); }
    MetaEntity& Track() { return Levels().ZoneListEntity(ZoneListType::Default); }
    const std::shared_ptr<ZoneList>& TrackConfig() { return Track().zoneList().value; }
    GameState State() {
        return contexts.meta().hasGameState() ? contexts.meta().gameState().current : GameState::None;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Step(kFrame);
    }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            if (done())
                return true;
            runtime.Step(kFrame);
        }
        return done();
    }
    bool Settled() { return !contexts.input().hasLevelLoading(); }
    void Load(int zone, int level) {
        Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, zone, level));
        Frames(1);
        ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    }
    void Progress(int zone, int level) {
        ASSERT_TRUE(host->console().Execute("SetProgress " + std::to_string(zone) + " " +
                                            std::to_string(level) + " Default"));
        Frames(2);
    }
    void Win() {
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
        ASSERT_TRUE(host->console().Execute("ForceSuccess"));
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, 1.0f));
        Frames(2);
    }
    std::pair<int, int> Stored() {
        return {Storage().GetInt(SaveKeys::GetMaxUnlockedZoneKey(ZoneListType::Default), -1),
                Storage().GetInt(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default), -1)};
    }
    std::pair<int, int> Unlocked() {
        return {Track().maxUnlockedZone().index, Track().maxUnlockedLevel().index};
    }
    std::vector<std::string> LevelScenes() {
        std::vector<std::string> scenes;
        for (const std::string& name : host->scenes().LoadedScenes())
            if (name.rfind("Level", 0) == 0)
                scenes.push_back(name);
        return scenes;
    }
    std::vector<engine::GameObject*> Ships() {
        std::vector<engine::GameObject*> ships;
        for (const std::string& name : host->scenes().LoadedScenes())
            for (engine::GameObject* root : runtime.RootObjects(host->scenes().FindLoaded(name)))
                if (root->name() == "Ship")
                    ships.push_back(root);
        return ships;
    }
    std::size_t LogCount(std::string_view text) {
        std::size_t count = 0;
        for (const auto& entry : logSink->records())
            if (entry.message.find(text) != std::string::npos)
                ++count;
        return count;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    std::optional<GameHost> host;
    StateRecorder states;
};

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
        contexts.meta().isSaveLoaded(false);
        contexts.meta().isSaveLoaded(true);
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
    EXPECT_EQ(contexts.meta().loadedLevel().index, 1);
    EXPECT_TRUE(contexts.input().GetGroup(InputMatcher::LevelLoadRequest()).count() == 0);
}

TEST_F(LevelFlowTest, LoadsInTwoStepsRunOneAfterTheOtherAndLeaveOneSceneAndOneShip) {
    Boot();
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
    Frames(2);
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 1, 0));
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    EXPECT_EQ(contexts.input().hasLevelLoading(), false);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level04"});
    EXPECT_EQ(Ships().size(), 1u);
    EXPECT_EQ(contexts.meta().loadedZone().index, 1);
}

TEST_F(LevelFlowTest, ARestartEndsTheRunAndReloadsTheSameLevelAfterTheDelay) {
    Boot();
    Load(0, 1);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
    engine::GameObject* oldShip = Ships().at(0);
    const int oldShipId = oldShip->instanceId();
    Levels().RequestLevelRestart();
    Frames(2);
    EXPECT_EQ(State(), GameState::GameOver);
    EXPECT_EQ(contexts.meta().gameResult().value, GameResult::Restart);
    ASSERT_EQ(Ships().size(), 1u);
    EXPECT_EQ(Ships()[0]->instanceId(), oldShipId) << "the level stays until the delay has passed";
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    ASSERT_EQ(Ships().size(), 1u);
    EXPECT_NE(Ships()[0]->instanceId(), oldShipId);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level02"});
    EXPECT_TRUE(StepUntil([&] { return State() == GameState::PreGameplay; }, 1.0f));
}

TEST_F(LevelFlowTest, WithoutAnEnterDelayTheLevelGoesStraightToGameplay) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->gameplayEnterDelay = 0.0f; });
    Load(0, 0);
    EXPECT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 0.5f));
    EXPECT_EQ(states.Entered(GameState::PreGameplay), 0);
}

TEST_F(LevelFlowTest, ProgressAlongTheCourseIsNotClamped) {
    Boot();
    Load(0, 0);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
    engine::GameObject* ship = Ships().at(0);
    // The ship's own components come with the ship feature; the level scene's ship is flagged here.
    GameEntity* shipEntity =
        ContextsExtensions::GetEntityWithSceneObject(contexts.game(), engine::Ref<engine::GameObject>(ship));
    ASSERT_NE(shipEntity, nullptr);
    shipEntity->isShip(true);
    ship->transform().SetPosition({0.0f, 0.0f, 120.0f}); // past the finish at 80
    Frames(3);
    ASSERT_TRUE(contexts.meta().hasLevelProgress());
    EXPECT_FLOAT_EQ(contexts.meta().levelProgress().value, 1.5f);
}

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
        Storage().SetInt(SaveKeys::GetMaxUnlockedZoneKey(ZoneListType::Default), -1);
        Storage().SetInt(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default), -1);
        Load(c.playZone, c.playLevel);
        Win();
        EXPECT_EQ(Unlocked(), std::make_pair(c.toZone, c.toLevel)) << c.playZone << "/" << c.playLevel;
        const bool replay =
            c.playZone < c.fromZone || (c.playZone == c.fromZone && c.playLevel < c.fromLevel);
        EXPECT_EQ(Stored(), replay ? std::make_pair(-1, -1) : std::make_pair(c.toZone, c.toLevel))
            << c.playZone << "/" << c.playLevel;
    }
}

TEST_F(LevelFlowTest, AStandaloneWinAfterATrackLevelAdvancesNothing) {
    Boot();
    Progress(0, 0);
    Load(0, 0);
    auto standalone = std::make_shared<LevelConfig>();
    standalone->sceneName = "Level03";
    Levels().RequestLevelLoad(standalone);
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    EXPECT_EQ(contexts.meta().loadedZone().index, 0) << "the track's zone stays loaded";
    Win();
    EXPECT_EQ(Unlocked(), std::make_pair(0, 0));
}

TEST_F(LevelFlowTest, ALoadThatNamesNoLevelIsRefusedAndNothingUnloads) {
    Boot();
    Load(0, 0);
    const auto result = host->console().Execute("LoadLevel 0 7 Default");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("track Default, zone 0, level 7"), std::string::npos) << result.error;
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 5));
    Frames(2);
    EXPECT_TRUE(
        logSink->Contains("refused to load: track Default, zone 0, level 5", engine::LogLevel::Error));
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 2.0f));
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level01"});
    EXPECT_FALSE(host->console().Execute("LoadLevelWithAbsoluteIndex 7 Default").ok);
    EXPECT_FALSE(host->console().Execute("LoadLevelWithAbsoluteIndex 0 Default").ok);
}

TEST_F(LevelFlowTest, AMissingSceneFailsTheChainOnceAndTheScreenUncovers) {
    Boot([](ZoneListRegistryConfig& registry) {
        registry.zoneLists[0]->zones[0]->levels[1]->sceneName = "Missing";
    });
    Load(0, 1);
    Frames(10);
    EXPECT_EQ(LogCount("the level of scene \"Missing\" did not load"), 1u);
    EXPECT_EQ(State(), GameState::TitleScreen) << "the state stays";
    EXPECT_TRUE(StepUntil([&] { return contexts.ui().loadingTasksCount().value == 0; }, 1.0f));
}

TEST_F(LevelFlowTest, ADummyFirstTrackLoadsItsFirstLevelOnce) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->isDummy = true; });
    ASSERT_TRUE(StepUntil([&] { return contexts.meta().hasLoadedLevel(); }, 5.0f));
    Frames(120);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level01"});
    EXPECT_EQ(states.entered,
              (std::vector<GameState>{GameState::TitleScreen, GameState::PreGameplay, GameState::Gameplay}));
}

TEST_F(LevelFlowTest, TheMainMenuHandsOverToTheFirstLevelUntilTheFirstTutorialIsDone) {
    Boot();
    struct Case {
        bool tutorialDone;
        bool loads;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        Storage().SetBool(std::string(SaveKeys::tutorialPrefix) + "RandomUnitButtonTutorial", c.tutorialDone);
        States().SetState(GameState::MainMenu);
        Frames(2);
        EXPECT_EQ(contexts.input().hasLevelLoading(), c.loads) << c.tutorialDone;
    }
}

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
            EXPECT_EQ(levels.IsLevelUnlocked(descriptor), zone == 0 && level <= 3) << zone << "/" << level;
            maxUnlocked += levels.IsLevelCurrentlyMaxUnlocked(descriptor) ? 1 : 0;
            EXPECT_EQ(levels.GetLevelStars(descriptor), 0);
        }
    EXPECT_EQ(maxUnlocked, 1);
    // The service's next level stays on the track's last level; the track's own wraps.
    const LevelDescriptor last = levels.Descriptor(ZoneListType::Default, 1, 2);
    EXPECT_EQ(levels.GetNextLevel(last), last);
    EXPECT_EQ(levels.GetNextLevel(levels.Descriptor(ZoneListType::Default, 0, 4)),
              levels.Descriptor(ZoneListType::Default, 1, 0));
    EXPECT_EQ(TrackConfig()->GetNextLevel(last).levelIndex, 0);
    EXPECT_EQ(levels.GetAbsoluteLevelIndex(last), 8);
    EXPECT_TRUE(levels.IsLevelUnlocked(LevelDescriptor::Standalone(std::make_shared<LevelConfig>())));
}

TEST_F(LevelFlowTest, ARegistryWithoutTheDefaultTrackIsReportedAndLoadLevelSaysSo) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->type = ZoneListType::Undefined; });
    EXPECT_TRUE(logSink->Contains("has no track of type Default", engine::LogLevel::Error));
    EXPECT_TRUE(logSink->Contains(kRegistry, engine::LogLevel::Error));
    const auto result = host->console().Execute("LoadLevel 0 0 Default");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("the track Default has no zone-list entity"), std::string::npos)
        << result.error;
}

TEST_F(LevelFlowTest, GameStateChangesCoverTheScreenForAsLongAsTheRulesSay) {
    Boot();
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
        ASSERT_TRUE(StepUntil([&] { return contexts.ui().loadingTasksCount().value == 0; }, 2.0f));
        contexts.meta().ReplaceGameState(c.current, c.previous);
        Frames(1);
        EXPECT_EQ(contexts.ui().loadingTasksCount().value, c.waits)
            << static_cast<int>(c.previous) << " -> " << static_cast<int>(c.current);
    }
}

} // namespace
} // namespace Ostrel
