#include "Sources/Features/Saves/Systems/SaveSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"
#include "Sources/Features/Saves/Systems/LatestOrNewSaveLoadSystem.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <regex>

namespace Ostrel {
namespace {

class SaveSystemTest : public ::testing::Test {
protected:
    SaveSystemTest() { runtime.log().AddSink(records); }

    void Build() {
        container->Bind<Common::IApplicationEventService>().FromInstance(applicationEvents);
        container->Bind<IStorageService>().FromInstance(storage);
        container->Bind<GameStateConfig>().FromInstance(config);
        container->Bind<engine::Runtime>().FromInstance(runtime);
        container->Build();
        saves = std::make_unique<SaveSystem>(contexts);
        saves->InjectSelfAndChildren(*container);
        saves->Initialize();
    }

    void SetState(GameState state) {
        MetaContext& meta = contexts.meta();
        if (meta.hasGameState()) {
            meta.ReplaceGameState(state, meta.gameState().current);
        } else {
            meta.SetGameState(state, GameState::None);
        }
    }

    // One run of the group, as one fixed step does it.
    void Step() {
        saves->Execute();
        saves->Cleanup();
    }

    void EnterState(GameState state) {
        SetState(state);
        Step();
        storage.saveCalls = 0;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> records = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    Common::ApplicationEventManager applicationEvents{runtime.log()};
    test::RecordingStorageService storage;
    GameStateConfig config;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("project");
    std::unique_ptr<SaveSystem> saves;
};

TEST_F(SaveSystemTest, SaveLoadedIsSetByInitialisation) {
    storage.StartWithCurrentSave();
    Build();
    EXPECT_TRUE(contexts.meta().isSaveLoaded());
}

struct RequestCase {
    GameState state;
    int expectedFlushes;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << "state " << static_cast<int>(c.state);
}

class SaveRequestByStateTest : public SaveSystemTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SaveRequestByStateTest, FlushesOutsideNoneAndTitleScreenAndAlwaysClears) {
    storage.StartWithCurrentSave();
    Build();
    EnterState(GetParam().state);
    contexts.meta().flagSaveRequest(true);
    Step();
    EXPECT_EQ(storage.saveCalls, GetParam().expectedFlushes);
    EXPECT_FALSE(contexts.meta().flagSaveRequest());
}

INSTANTIATE_TEST_SUITE_P(States, SaveRequestByStateTest,
                         ::testing::Values(RequestCase{GameState::None, 0},
                                           RequestCase{GameState::TitleScreen, 0},
                                           RequestCase{GameState::MainMenu, 1},
                                           RequestCase{GameState::Gameplay, 1},
                                           RequestCase{GameState::GameOver, 1}));

TEST_F(SaveSystemTest, TwoRequestsBeforeTheGroupRunsFlushOnce) {
    storage.StartWithCurrentSave();
    Build();
    EnterState(GameState::MainMenu);
    contexts.meta().flagSaveRequest(true);
    contexts.meta().flagSaveRequest(true);
    Step();
    Step();
    EXPECT_EQ(storage.saveCalls, 1);
}

TEST_F(SaveSystemTest, LeavingGameOverFlushesInTheSamePass) {
    storage.StartWithCurrentSave();
    Build();
    EnterState(GameState::GameOver);
    SetState(GameState::MainMenu);
    Step();
    EXPECT_EQ(storage.saveCalls, 1);
    EXPECT_FALSE(contexts.meta().flagSaveRequest());
}

TEST_F(SaveSystemTest, EnteringGameOverDoesNotFlush) {
    storage.StartWithCurrentSave();
    Build();
    EnterState(GameState::Gameplay);
    SetState(GameState::GameOver);
    Step();
    EXPECT_EQ(storage.saveCalls, 0);
}

TEST_F(SaveSystemTest, FocusLossAndQuitFlushButFocusGainDoesNot) {
    storage.StartWithCurrentSave();
    Build();
    applicationEvents.OnApplicationFocus(true);
    EXPECT_EQ(storage.saveCalls, 0);
    applicationEvents.OnApplicationFocus(false);
    EXPECT_EQ(storage.saveCalls, 1);
    applicationEvents.OnApplicationQuit();
    EXPECT_EQ(storage.saveCalls, 2);
}

TEST_F(SaveSystemTest, AFailingSaveStillClearsTheRequest) {
    storage.StartWithCurrentSave();
    Build();
    EnterState(GameState::MainMenu);
    storage.failSaves = true;
    contexts.meta().flagSaveRequest(true);
    EXPECT_NO_THROW(Step());
    EXPECT_FALSE(contexts.meta().flagSaveRequest());
    EXPECT_TRUE(records->ContainsFrom("HandleSaveRequestSystem", "couldn't be saved"));

    storage.failSaves = false;
    contexts.meta().flagSaveRequest(true); // a later request is not blocked
    Step();
    EXPECT_EQ(storage.saveCalls, 2);
}

TEST_F(SaveSystemTest, ARequestRaisedBeforeAContextResetIsStillHandled) {
    storage.StartWithCurrentSave();
    Build();
    EnterState(GameState::Gameplay);
    contexts.meta().flagSaveRequest(true);
    // The context reset switches the reactive systems off and on again,
    // which makes them forget what they had collected.
    saves->DeactivateReactiveSystems();
    saves->ActivateReactiveSystems();
    Step();
    EXPECT_EQ(storage.saveCalls, 1);
    EXPECT_FALSE(contexts.meta().flagSaveRequest());
}

TEST_F(SaveSystemTest, AThrowingFocusSubscriberDoesNotStopTheFlush) {
    struct Broken {
        void OnFocus(bool) { throw std::runtime_error("broken listener"); }
    } broken;
    applicationEvents.ApplicationFocus().Add({&broken, &Broken::OnFocus}); // added before the save group
    storage.StartWithCurrentSave();
    Build();
    applicationEvents.OnApplicationFocus(false);
    EXPECT_EQ(storage.saveCalls, 1);
}

TEST_F(SaveSystemTest, WithoutACurrentSaveTheTitleScreenCreatesAndLoadsOne) {
    Build();
    EXPECT_FALSE(contexts.meta().isSaveLoaded());
    SetState(GameState::TitleScreen);
    Step();
    ASSERT_EQ(storage.created.size(), 1U);
    EXPECT_TRUE(
        std::regex_match(storage.created[0], std::regex(R"(\d{4}-\d{1,2}-\d{1,2}-\d{1,2}-\d{1,2}-\d{1,2})")))
        << storage.created[0];
    EXPECT_EQ(storage.loaded, std::vector<std::string>{storage.created[0]});
    EXPECT_TRUE(contexts.meta().isSaveLoaded());

    SetState(GameState::MainMenu);
    SetState(GameState::TitleScreen);
    Step();
    EXPECT_EQ(storage.created.size(), 1U); // a current save exists now
}

TEST_F(SaveSystemTest, WithoutACurrentSaveTheLatestSaveIsLoaded) {
    storage.CreateNew("older");
    storage.created.clear();
    Build();
    SetState(GameState::TitleScreen);
    Step();
    EXPECT_TRUE(storage.created.empty());
    EXPECT_EQ(storage.loaded, std::vector<std::string>{"older"});
}

TEST_F(SaveSystemTest, SkippingTheTitleScreenLoadsAtTheFirstChangeAfterNone) {
    config.skipTitleScreen = true;
    Build();
    SetState(GameState::MainMenu); // previous None
    Step();
    EXPECT_EQ(storage.created.size(), 1U);
    EXPECT_TRUE(contexts.meta().isSaveLoaded());
}

TEST_F(SaveSystemTest, DestroyedGroupIsNeverCalledAgain) {
    storage.StartWithCurrentSave();
    Build();
    saves.reset();
    applicationEvents.OnApplicationFocus(false);
    applicationEvents.OnApplicationQuit();
    EXPECT_EQ(storage.saveCalls, 0);
    EXPECT_EQ(storage.CurrentSaveChangedCount(), 0U);
}

// The whole path with the game's own service: a value set by a feature
// reaches the disk with a requested save, and only then.
TEST(SaveSystemOverTheDeviceStore, ARequestedSaveReachesTheDisk) {
    engine::test::TemporaryFolder folder;
    engine::Runtime runtime;
    Contexts contexts;
    Common::ApplicationEventManager applicationEvents{runtime.log()};
    GameStateConfig config;
    auto store = std::make_unique<engine::DeviceKeyValueStore>(folder.path());
    DevicePrefsDeviceStorageService storage(*store);
    auto container = engine::DiContainer::Create("project");
    container->Bind<Common::IApplicationEventService>().FromInstance(applicationEvents);
    container->Bind<IStorageService, IDeviceStorageService>().FromInstance(storage);
    container->Bind<GameStateConfig>().FromInstance(config);
    container->Bind<engine::Runtime>().FromInstance(runtime);
    container->Build();
    SaveSystem saves(contexts);
    saves.InjectSelfAndChildren(*container);
    saves.Initialize();
    EXPECT_TRUE(contexts.meta().isSaveLoaded());

    contexts.meta().SetGameState(GameState::MainMenu, GameState::TitleScreen);
    storage.SetInt(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default), 4);
    saves.Execute();
    EXPECT_TRUE(store->IsDirty()); // nothing flushed without a request
    contexts.meta().flagSaveRequest(true);
    saves.Execute();
    EXPECT_FALSE(store->IsDirty());

    store.reset();
    engine::DeviceKeyValueStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("osl.zoneList.Default.maxUnlockedLevel"), 4);
}

TEST(LatestOrNewSaveLoadSystem, NamesTheNewSaveAfterTheLocalDateAndTime) {
    Contexts contexts;
    test::RecordingStorageService storage;
    GameStateConfig config;
    LatestOrNewSaveLoadSystem system(contexts);
    system.Init(storage, config);
    system.SetClock([] { return DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60); });
    system.Activate();
    contexts.meta().SetGameState(GameState::TitleScreen, GameState::None);
    system.Run();
    EXPECT_EQ(storage.created, std::vector<std::string>{"2024-3-5-9-7-2"});
    EXPECT_EQ(storage.loaded, std::vector<std::string>{"2024-3-5-9-7-2"});
}

} // namespace
} // namespace Ostrel
