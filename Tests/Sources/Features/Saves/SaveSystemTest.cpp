/*
 * Runs the save system group against a recording storage service and checks when it flushes, when
 * it clears the request flag, and which save it loads or creates. A test prepares storage and
 * config, calls Build, changes the game state or raises a request in the meta context, and then
 * runs a Step. Application events reach the group directly, without a Step. Two further tests use
 * the real device store and a single system with a fixed clock.
 */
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
    // Connected before anything is built, so that log records from initialisation are captured
    // too.
    SaveSystemTest() { runtime_.log().AddSink(records_); }

    // Separate from the constructor because tests first choose the current save and the config,
    // which the group may read while it initialises.
    void Build() {
        container_->Bind<Common::IApplicationEventService>().FromInstance(applicationEvents_);
        container_->Bind<IStorageService>().FromInstance(storage_);
        container_->Bind<GameStateConfig>().FromInstance(config_);
        container_->Bind<engine::Runtime>().FromInstance(runtime_);
        container_->Build();
        saves_ = std::make_unique<SaveSystem>(contexts_);
        // Injection has to come before Initialize, which already needs the services: it is there
        // that the save-loaded flag is set.
        saves_->InjectSelfAndChildren(*container_);
        saves_->Initialize();
    }

    void SetState(GameState state) {
        MetaContext& meta = contexts_.meta();
        if (meta.hasGameState()) {
            // The old current state becomes the previous one, as the systems react to where a
            // change came from as well as where it leads.
            meta.ReplaceGameState(state, meta.gameState().current);
        } else {
            // The first state set in a test therefore has None as its previous state.
            meta.SetGameState(state, GameState::None);
        }
    }

    // One run of the group, as one fixed step does it.
    void Step() {
        saves_->Execute();
        saves_->Cleanup();
    }

    // Brings the group into a state and then forgets the flushes this caused, so that a test
    // counts only what follows.
    void EnterState(GameState state) {
        SetState(state);
        Step();
        storage_.saveCalls = 0;
    }

    // Members are destroyed in reverse order, so saves_, declared last, goes first, while the
    // events, storage and contexts it was connected to still exist. runtime_ stands before
    // applicationEvents_, which takes its log.
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> records_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    Common::ApplicationEventManager applicationEvents_{runtime_.log()};
    test::RecordingStorageService storage_;
    GameStateConfig config_;
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("project");
    std::unique_ptr<SaveSystem> saves_;
};

TEST_F(SaveSystemTest, SaveLoadedIsSetByInitialisation) {
    storage_.StartWithCurrentSave();
    Build();
    EXPECT_TRUE(contexts_.meta().isSaveLoaded());
}

struct RequestCase {
    GameState state;
    int expectedFlushes;
};

// GoogleTest finds this by its name and uses it to print the parameter in place of raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << "state " << static_cast<int>(c.state);
}

class SaveRequestByStateTest : public SaveSystemTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SaveRequestByStateTest, FlushesOutsideNoneAndTitleScreenAndAlwaysClears) {
    storage_.StartWithCurrentSave();
    Build();
    EnterState(GetParam().state);
    contexts_.meta().flagSaveRequest(true);
    // The flag has to be down after one pass even where no flush is allowed; otherwise a request
    // made on the title screen would cause a save later on.
    Step();
    EXPECT_EQ(storage_.saveCalls, GetParam().expectedFlushes);
    EXPECT_FALSE(contexts_.meta().flagSaveRequest());
}

INSTANTIATE_TEST_SUITE_P(States, SaveRequestByStateTest,
                         ::testing::Values(RequestCase{GameState::None, 0},
                                           RequestCase{GameState::TitleScreen, 0},
                                           RequestCase{GameState::MainMenu, 1},
                                           RequestCase{GameState::Gameplay, 1},
                                           RequestCase{GameState::GameOver, 1}));

TEST_F(SaveSystemTest, TwoRequestsBeforeTheGroupRunsFlushOnce) {
    storage_.StartWithCurrentSave();
    Build();
    EnterState(GameState::MainMenu);
    contexts_.meta().flagSaveRequest(true);
    contexts_.meta().flagSaveRequest(true);
    Step();
    // The second pass shows that nothing is left over from the first one.
    Step();
    EXPECT_EQ(storage_.saveCalls, 1);
}

// No request is raised by the test: the change away from GameOver is itself the reason to save,
// and the flush must not wait for another Step.
TEST_F(SaveSystemTest, LeavingGameOverFlushesInTheSamePass) {
    storage_.StartWithCurrentSave();
    Build();
    EnterState(GameState::GameOver);
    SetState(GameState::MainMenu);
    Step();
    EXPECT_EQ(storage_.saveCalls, 1);
    EXPECT_FALSE(contexts_.meta().flagSaveRequest());
}

// The opposite direction of the same change, which shows that it is the previous state that
// counts.
TEST_F(SaveSystemTest, EnteringGameOverDoesNotFlush) {
    storage_.StartWithCurrentSave();
    Build();
    EnterState(GameState::Gameplay);
    SetState(GameState::GameOver);
    Step();
    EXPECT_EQ(storage_.saveCalls, 0);
}

// These events call the group at once, so there is no Step and no game state is needed.
TEST_F(SaveSystemTest, FocusLossAndQuitFlushButFocusGainDoesNot) {
    storage_.StartWithCurrentSave();
    Build();
    applicationEvents_.OnApplicationFocus(true);
    EXPECT_EQ(storage_.saveCalls, 0);
    applicationEvents_.OnApplicationFocus(false);
    EXPECT_EQ(storage_.saveCalls, 1);
    applicationEvents_.OnApplicationQuit();
    EXPECT_EQ(storage_.saveCalls, 2);
}

TEST_F(SaveSystemTest, AFailingSaveStillClearsTheRequest) {
    storage_.StartWithCurrentSave();
    Build();
    EnterState(GameState::MainMenu);
    storage_.failSaves = true;
    contexts_.meta().flagSaveRequest(true);
    // The failure has to stay inside the system, as an exception here would break off the whole
    // step.
    EXPECT_NO_THROW(Step());
    EXPECT_FALSE(contexts_.meta().flagSaveRequest());
    // The failure is not lost: it is logged under the name of the system that handled the request.
    EXPECT_TRUE(records_->ContainsFrom("HandleSaveRequestSystem", "couldn't be saved"));

    storage_.failSaves = false;
    contexts_.meta().flagSaveRequest(true); // a later request is not blocked
    Step();
    // Two attempts in all: the failed one is counted as well as the one that succeeded.
    EXPECT_EQ(storage_.saveCalls, 2);
}

// After the reset, only the flag in the context still tells of the request, so the group must act
// on the flag and not just on the change it had collected.
TEST_F(SaveSystemTest, ARequestRaisedBeforeAContextResetIsStillHandled) {
    storage_.StartWithCurrentSave();
    Build();
    EnterState(GameState::Gameplay);
    contexts_.meta().flagSaveRequest(true);
    // The context reset switches the reactive systems off and on again,
    // which makes them forget what they had collected.
    saves_->DeactivateReactiveSystems();
    saves_->ActivateReactiveSystems();
    Step();
    EXPECT_EQ(storage_.saveCalls, 1);
    EXPECT_FALSE(contexts_.meta().flagSaveRequest());
}

// Subscribers are called one by one, and an exception from one must not keep the later ones from
// being called.
TEST_F(SaveSystemTest, AThrowingFocusSubscriberDoesNotStopTheFlush) {
    struct Broken {
        void OnFocus(bool) { throw std::runtime_error("broken listener"); }
    } broken;
    applicationEvents_.ApplicationFocus().Add({&broken, &Broken::OnFocus}); // added before the save group
    storage_.StartWithCurrentSave();
    Build();
    applicationEvents_.OnApplicationFocus(false);
    EXPECT_EQ(storage_.saveCalls, 1);
}

TEST_F(SaveSystemTest, WithoutACurrentSaveTheTitleScreenCreatesAndLoadsOne) {
    Build();
    EXPECT_FALSE(contexts_.meta().isSaveLoaded());
    SetState(GameState::TitleScreen);
    Step();
    ASSERT_EQ(storage_.created.size(), 1U);
    EXPECT_TRUE(
        std::regex_match(storage_.created[0], std::regex(R"(\d{4}-\d{1,2}-\d{1,2}-\d{1,2}-\d{1,2}-\d{1,2})")))
        << storage_.created[0];
    // The new save is loaded under the very name it was created with, as creating it does not make
    // it current.
    EXPECT_EQ(storage_.loaded, std::vector<std::string>{storage_.created[0]});
    EXPECT_TRUE(contexts_.meta().isSaveLoaded());

    SetState(GameState::MainMenu);
    // Both changes happen before the one Step. The title screen is entered again, but the save
    // loaded earlier is still current, so no second one is made.
    SetState(GameState::TitleScreen);
    Step();
    EXPECT_EQ(storage_.created.size(), 1U); // a current save exists now
}

TEST_F(SaveSystemTest, WithoutACurrentSaveTheLatestSaveIsLoaded) {
    storage_.CreateNew("older");
    // Drops the entry made by the setup itself, so the list shows only what the systems create.
    // The save "older" exists but is not current.
    storage_.created.clear();
    Build();
    SetState(GameState::TitleScreen);
    Step();
    EXPECT_TRUE(storage_.created.empty());
    EXPECT_EQ(storage_.loaded, std::vector<std::string>{"older"});
}

// Without a title screen there is no entry into it to react to, so leaving None takes over as the
// moment to load.
TEST_F(SaveSystemTest, SkippingTheTitleScreenLoadsAtTheFirstChangeAfterNone) {
    config_.skipTitleScreen = true;
    Build();
    SetState(GameState::MainMenu); // previous None
    Step();
    EXPECT_EQ(storage_.created.size(), 1U);
    EXPECT_TRUE(contexts_.meta().isSaveLoaded());
}

TEST_F(SaveSystemTest, DestroyedGroupIsNeverCalledAgain) {
    storage_.StartWithCurrentSave();
    Build();
    // Destroying the group has to remove its subscriptions. Otherwise the events below would call
    // into freed objects.
    saves_.reset();
    applicationEvents_.OnApplicationFocus(false);
    applicationEvents_.OnApplicationQuit();
    EXPECT_EQ(storage_.saveCalls, 0);
    EXPECT_EQ(storage_.CurrentSaveChangedCount(), 0U);
}

// The whole path with the game's own service: a value set by a feature
// reaches the disk with a requested save, and only then.
TEST(SaveSystemOverTheDeviceStore, ARequestedSaveReachesTheDisk) {
    engine::test::TemporaryFolder folder;
    engine::Runtime runtime;
    Contexts contexts;
    Common::ApplicationEventManager applicationEvents{runtime.log()};
    GameStateConfig config;
    // Held by pointer so that the store can be closed in the middle of the test.
    auto store = std::make_unique<engine::DeviceKeyValueStore>(folder.path());
    DevicePrefsDeviceStorageService storage(*store);
    auto container = engine::DiContainer::Create("project");
    container->Bind<Common::IApplicationEventService>().FromInstance(applicationEvents);
    // One object is bound under both interfaces, so whichever of them a system asks for, it
    // reaches the same store.
    container->Bind<IStorageService, IDeviceStorageService>().FromInstance(storage);
    container->Bind<GameStateConfig>().FromInstance(config);
    container->Bind<engine::Runtime>().FromInstance(runtime);
    container->Build();
    SaveSystem saves(contexts);
    saves.InjectSelfAndChildren(*container);
    saves.Initialize();
    EXPECT_TRUE(contexts.meta().isSaveLoaded());

    // A request in None or on the title screen would be cleared without a flush.
    contexts.meta().SetGameState(GameState::MainMenu, GameState::TitleScreen);
    storage.SetInt(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default), 4);
    saves.Execute();
    EXPECT_TRUE(store->IsDirty()); // nothing flushed without a request
    contexts.meta().flagSaveRequest(true);
    saves.Execute();
    EXPECT_FALSE(store->IsDirty());

    // Closed before the folder is opened again, so the value read back can only come from the
    // disk.
    store.reset();
    engine::DeviceKeyValueStore reopened(folder.path());
    // The key is written out in full instead of built by SaveKeys, which also checks the text that
    // is really stored.
    EXPECT_EQ(reopened.GetInt("osl.zoneList.Default.maxUnlockedLevel"), 4);
}

TEST(LatestOrNewSaveLoadSystem, NamesTheNewSaveAfterTheLocalDateAndTime) {
    Contexts contexts;
    test::RecordingStorageService storage;
    GameStateConfig config;
    LatestOrNewSaveLoadSystem system(contexts);
    system.Init(storage, config);
    // A fixed clock makes the name predictable. Its parts are joined by hyphens without padding,
    // so 5 March at 09:07:02 gives "2024-3-5-9-7-2".
    system.SetClock([] { return DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60); });
    // Done by hand here, since no group runs this system, and before the state is set, so that the
    // change is noticed.
    system.Activate();
    contexts.meta().SetGameState(GameState::TitleScreen, GameState::None);
    system.Run();
    EXPECT_EQ(storage.created, std::vector<std::string>{"2024-3-5-9-7-2"});
    EXPECT_EQ(storage.loaded, std::vector<std::string>{"2024-3-5-9-7-2"});
}

} // namespace
} // namespace Ostrel
