/*
 * Runs the currency systems over an in-memory storage and checks when amounts are loaded, saved,
 * paid out and zeroed. The fixture binds its own objects in a container, installs the resources
 * module, takes both stores out of it and initializes the system group. A test then changes
 * something the systems react to, such as the game state, the save flag or a level start request,
 * and runs a step. Results are read from the stores, from the storage keys or from the recorded
 * log.
 */
#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Resources/ResourceConfig.h"
#include "Sources/Features/Resources/ResourcesInstaller.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystem.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

constexpr ResourceType kSoft = ResourceType::SoftCurrency;
constexpr ResourceType kHard = ResourceType::HardCurrency;

// The code names used in this fixture are also the endings of the storage keys and the names that
// the console commands take.
std::shared_ptr<ResourceConfig> Currency(const char* codeName, ResourceType type) {
    auto config = std::make_shared<ResourceConfig>();
    config->codeName = codeName;
    config->resourceType = type;
    return config;
}

// The currency group_ of the fixed step over a storage_ held in memory.
class ResourcesSystemTest : public ::testing::Test {
protected:
    ResourcesSystemTest() {
        // Attached before the rest of the set-up, so the sink also records what is logged while
        // the container and the systems start.
        runtime_.log().AddSink(logSink_);
        storage_.StartWithCurrentSave();
        registry_.availableResources = {Currency("SoftCurrency", kSoft), Currency("HardCurrency", kHard)};
        // The two rewards differ, 20 against 5, so the amount paid tells which one was chosen.
        level_->reward = {kSoft, 20};
        level_->failReward = {kSoft, 5};
        // The bindings have to be in place before Build, and Build has to come before Resolve. The
        // stores that come out work on the same contexts_ that the tests change.
        container_->Bind<Contexts>().FromInstance(contexts_);
        container_->Bind<engine::Runtime>().FromInstance(runtime_);
        container_->Bind<engine::Console>().FromInstance(console_);
        container_->Bind<ResourcesRegistryConfig>().FromInstance(registry_);
        container_->Bind<IStorageService>().FromInstance(storage_);
        container_->Install<ResourcesInstaller>();
        container_->Build();
        persistent_ = &container_->Resolve<PersistentResourcesService>();
        round_ = &container_->Resolve<RoundResourcesService>();
        // Injection precedes Initialize, so that the systems already have their dependencies when
        // they start.
        group_.InjectSelfAndChildren(*container_);
        group_.Initialize();
    }

    // The systems react to nothing until this runs. Changes made between two calls are seen
    // together in one Execute, and Cleanup follows it.
    void Step() {
        group_.Execute();
        group_.Cleanup();
    }
    void Enter(GameState state) {
        MetaContext& meta = contexts_.meta();
        // The old state is read before the replace overwrites it, with None when there is no state
        // yet. The systems need both ends of the change, since some act on leaving a state.
        const GameState previous = meta.hasGameState() ? meta.gameState().current : GameState::None;
        meta.ReplaceGameState(state, previous);
        Step();
    }
    void LoadSave() {
        contexts_.meta().isSaveLoaded(true);
        Step();
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    engine::Console console_;
    Contexts contexts_;
    test::RecordingStorageService storage_;
    ResourcesRegistryConfig registry_;
    std::shared_ptr<LevelConfig> level_ = std::make_shared<LevelConfig>();
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("core");
    // Not owned here: both pointers refer to what container_ resolved and stay null until the
    // constructor has filled them.
    PersistentResourcesService* persistent_ = nullptr;
    RoundResourcesService* round_ = nullptr;
    ResourcesSystem group_{contexts_};
};

TEST_F(ResourcesSystemTest, TheLoadReadsEveryRegisteredKeyAndWritesThemBack) {
    // Just one of the two registered currencies has a saved value. The other one loads as 0, and
    // its key exists afterwards because the load writes it back.
    storage_.SetInt("osl.resource..SoftCurrency", 40);
    LoadSave();
    EXPECT_EQ(persistent_->GetAmount(kSoft), 40);
    EXPECT_EQ(persistent_->GetAmount(kHard), 0);
    EXPECT_TRUE(storage_.HasKey("osl.resource..HardCurrency"));
}

TEST_F(ResourcesSystemTest, NothingIsWrittenBeforeTheSaveIsLoaded) {
    persistent_->Add(kSoft, 9);
    Step();
    EXPECT_FALSE(storage_.HasKey("osl.resource..SoftCurrency"));
    LoadSave();
    // The load reads the stored 0 over what was added before it.
    EXPECT_EQ(storage_.GetInt("osl.resource..SoftCurrency", -1), 0);
    // The result below is 9 and not 18, because the load has already wiped the first addition.
    persistent_->Add(kSoft, 9);
    Step();
    EXPECT_EQ(storage_.GetInt("osl.resource..SoftCurrency", -1), 9);
}

TEST_F(ResourcesSystemTest, ConsoleCommandsChangeTheAccountAndAreSaved) {
    // The load has to come first, as the amounts that the commands change are not written to
    // storage before it.
    LoadSave();
    ASSERT_TRUE(console_.Execute("ResourcesAdd SoftCurrency 12"));
    ASSERT_TRUE(console_.Execute("ResourcesSet HardCurrency 3"));
    Step();
    EXPECT_EQ(storage_.GetInt("osl.resource..SoftCurrency", -1), 12);
    EXPECT_EQ(storage_.GetInt("osl.resource..HardCurrency", -1), 3);
}

TEST_F(ResourcesSystemTest, GameOverPaysTheRewardOfTheResult) {
    struct Case {
        GameResult result;
        int paid;
    };
    for (const Case& c :
         {Case{GameResult::Success, 20}, Case{GameResult::Failure, 5}, Case{GameResult::None, 5}}) {
        // Back to 0 for each case, since the payments add up: without this the failure case would
        // read 20 + 5 = 25.
        persistent_->Set(kSoft, 0);
        contexts_.meta().ReplaceLoadedLevel(level_, 0);
        contexts_.meta().ReplaceGameResult(c.result);
        // Passing through Gameplay makes the next call a real change into GameOver, even when the
        // case before ended in that state. A result of None is then paid like a failure, with 5.
        Enter(GameState::Gameplay);
        Enter(GameState::GameOver);
        EXPECT_EQ(persistent_->GetAmount(kSoft), c.paid);
        EXPECT_EQ(contexts_.meta().endLevelReward().value, Resource(kSoft, c.paid));
    }
}

TEST_F(ResourcesSystemTest, GameOverWithoutALoadedLevelPaysNothingAndWarns) {
    Enter(GameState::Gameplay);
    Enter(GameState::GameOver);
    EXPECT_EQ(persistent_->GetAmount(kSoft), 0);
    // No reward component is left behind, so code that shows the reward can tell "no level" from a
    // reward of 0.
    EXPECT_FALSE(contexts_.meta().hasEndLevelReward());
    EXPECT_TRUE(logSink_->Contains("without a loaded level"));
}

TEST_F(ResourcesSystemTest, LeavingGameOverZeroesTheRunStoreAndEnteringItDoesNot) {
    Enter(GameState::Gameplay);
    round_->Add(kSoft, 30);
    Enter(GameState::GameOver);
    // The run's amount can still be read during GameOver; it is zeroed in the step that sees the
    // state change to something else.
    EXPECT_EQ(round_->GetAmount(kSoft), 30);
    Enter(GameState::MainMenu);
    EXPECT_EQ(round_->GetAmount(kSoft), 0);
}

TEST_F(ResourcesSystemTest, EachLevelStartGivesTheRunTheLevelsStartingCurrencyOnce) {
    level_->startingSoftCurrency = 10;
    contexts_.meta().ReplaceLoadedLevel(level_, 0);
    // Two requests in one step start the level once.
    contexts_.input().CreateEntity()->isLevelStartRequest(true);
    contexts_.input().CreateEntity()->isLevelStartRequest(true);
    Step();
    EXPECT_EQ(round_->GetAmount(kSoft), 10);
    // A lost run is zeroed on leaving GameOver; the retry starts with the amount again.
    Enter(GameState::GameOver);
    Enter(GameState::PreGameplay);
    contexts_.input().CreateEntity()->isLevelStartRequest(true);
    Step();
    // If leaving GameOver had not zeroed the store, the retry would have added to the first start
    // and given 20.
    EXPECT_EQ(round_->GetAmount(kSoft), 10);
}

TEST_F(ResourcesSystemTest, ALevelStartWithoutALoadedLevelOrAmountGivesNothing) {
    contexts_.input().CreateEntity()->isLevelStartRequest(true);
    Step();
    // The second attempt has a level, but its startingSoftCurrency was never set, so the start
    // still gives nothing.
    contexts_.meta().ReplaceLoadedLevel(level_, 0);
    contexts_.input().CreateEntity()->isLevelStartRequest(true);
    Step();
    EXPECT_EQ(round_->GetAmount(kSoft), 0);
}

} // namespace
} // namespace Ostrel
