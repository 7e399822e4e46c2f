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

std::shared_ptr<ResourceConfig> Currency(const char* codeName, ResourceType type) {
    auto config = std::make_shared<ResourceConfig>();
    config->codeName = codeName;
    config->resourceType = type;
    return config;
}

// The currency group of the fixed step over a storage held in memory.
class ResourcesSystemTest : public ::testing::Test {
protected:
    ResourcesSystemTest() {
        runtime.log().AddSink(logSink);
        storage.StartWithCurrentSave();
        registry.availableResources = {Currency("SoftCurrency", kSoft), Currency("HardCurrency", kHard)};
        level->reward = {kSoft, 20};
        level->failReward = {kSoft, 5};
        container->Bind<Contexts>().FromInstance(contexts);
        container->Bind<engine::Runtime>().FromInstance(runtime);
        container->Bind<engine::Console>().FromInstance(console);
        container->Bind<ResourcesRegistryConfig>().FromInstance(registry);
        container->Bind<IStorageService>().FromInstance(storage);
        container->Install<ResourcesInstaller>();
        container->Build();
        persistent = &container->Resolve<PersistentResourcesService>();
        round = &container->Resolve<RoundResourcesService>();
        group.InjectSelfAndChildren(*container);
        group.Initialize();
    }

    void Step() {
        group.Execute();
        group.Cleanup();
    }
    void Enter(GameState state) {
        MetaContext& meta = contexts.meta();
        const GameState previous = meta.hasGameState() ? meta.gameState().current : GameState::None;
        meta.ReplaceGameState(state, previous);
        Step();
    }
    void LoadSave() {
        contexts.meta().isSaveLoaded(true);
        Step();
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    engine::Console console;
    Contexts contexts;
    test::RecordingStorageService storage;
    ResourcesRegistryConfig registry;
    std::shared_ptr<LevelConfig> level = std::make_shared<LevelConfig>();
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("core");
    PersistentResourcesService* persistent = nullptr;
    RoundResourcesService* round = nullptr;
    ResourcesSystem group{contexts};
};

TEST_F(ResourcesSystemTest, TheLoadReadsEveryRegisteredKeyAndWritesThemBack) {
    storage.SetInt("osl.resource..SoftCurrency", 40);
    LoadSave();
    EXPECT_EQ(persistent->GetAmount(kSoft), 40);
    EXPECT_EQ(persistent->GetAmount(kHard), 0);
    EXPECT_TRUE(storage.HasKey("osl.resource..HardCurrency"));
}

TEST_F(ResourcesSystemTest, NothingIsWrittenBeforeTheSaveIsLoaded) {
    persistent->Add(kSoft, 9);
    Step();
    EXPECT_FALSE(storage.HasKey("osl.resource..SoftCurrency"));
    LoadSave();
    // The load reads the stored 0 over what was added before it.
    EXPECT_EQ(storage.GetInt("osl.resource..SoftCurrency", -1), 0);
    persistent->Add(kSoft, 9);
    Step();
    EXPECT_EQ(storage.GetInt("osl.resource..SoftCurrency", -1), 9);
}

TEST_F(ResourcesSystemTest, ConsoleCommandsChangeTheAccountAndAreSaved) {
    LoadSave();
    ASSERT_TRUE(console.Execute("ResourcesAdd SoftCurrency 12"));
    ASSERT_TRUE(console.Execute("ResourcesSet HardCurrency 3"));
    Step();
    EXPECT_EQ(storage.GetInt("osl.resource..SoftCurrency", -1), 12);
    EXPECT_EQ(storage.GetInt("osl.resource..HardCurrency", -1), 3);
}

TEST_F(ResourcesSystemTest, GameOverPaysTheRewardOfTheResult) {
    struct Case {
        GameResult result;
        int paid;
    };
    for (const Case& c :
         {Case{GameResult::Success, 20}, Case{GameResult::Failure, 5}, Case{GameResult::None, 5}}) {
        persistent->Set(kSoft, 0);
        contexts.meta().ReplaceLoadedLevel(level, 0);
        contexts.meta().ReplaceGameResult(c.result);
        Enter(GameState::Gameplay);
        Enter(GameState::GameOver);
        EXPECT_EQ(persistent->GetAmount(kSoft), c.paid);
        EXPECT_EQ(contexts.meta().endLevelReward().value, Resource(kSoft, c.paid));
    }
}

TEST_F(ResourcesSystemTest, GameOverWithoutALoadedLevelPaysNothingAndWarns) {
    Enter(GameState::Gameplay);
    Enter(GameState::GameOver);
    EXPECT_EQ(persistent->GetAmount(kSoft), 0);
    EXPECT_FALSE(contexts.meta().hasEndLevelReward());
    EXPECT_TRUE(logSink->Contains("without a loaded level"));
}

TEST_F(ResourcesSystemTest, LeavingGameOverZeroesTheRunStoreAndEnteringItDoesNot) {
    Enter(GameState::Gameplay);
    round->Add(kSoft, 30);
    Enter(GameState::GameOver);
    EXPECT_EQ(round->GetAmount(kSoft), 30);
    Enter(GameState::MainMenu);
    EXPECT_EQ(round->GetAmount(kSoft), 0);
}

} // namespace
} // namespace Ostrel
