#include "Engine/Console/Console.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameMode/GameModeInstaller.h"
#include "Sources/Features/GameMode/Services/GameModeService.h"
#include "Sources/Features/GameMode/Systems/GameModeSystem.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class GameModeTest : public ::testing::Test {
protected:
    GameModeTest() {
        container->Bind<Contexts>().FromInstance(contexts);
        container->Bind<engine::Console>().FromInstance(console);
        container->Install<GameModeInstaller>();
        container->Build();
        service = &container->Resolve<GameModeService>();
    }

    Contexts contexts;
    engine::Console console;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("core");
    GameModeService* service = nullptr;
};

TEST_F(GameModeTest, ModeIsDefaultBeforeTheFixedListInitialises) {
    EXPECT_FALSE(contexts.meta().hasGameMode());
    EXPECT_EQ(service->CurrentGameMode(), GameMode::Default);
}

TEST_F(GameModeTest, InitialisingTheGroupSetsDefaultWithPreviousDefault) {
    GameModeSystem group(contexts);
    group.InjectSelfAndChildren(*container);
    group.Initialize();

    ASSERT_TRUE(contexts.meta().hasGameMode());
    EXPECT_EQ(contexts.meta().gameMode().current, GameMode::Default);
    EXPECT_EQ(contexts.meta().gameMode().previous, GameMode::Default);
}

TEST_F(GameModeTest, ConsoleCommandStoresAnyNumberAndKeepsThePrevious) {
    service->SetMode(GameMode::Default);

    const engine::ConsoleResult result = console.Execute("SetGameMode 7");

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(static_cast<int>(contexts.meta().gameMode().current), 7);
    EXPECT_EQ(contexts.meta().gameMode().previous, GameMode::Default);
}

TEST_F(GameModeTest, SettingTheSameModeIsStillReportedAsAChange) {
    service->SetMode(GameMode::Default);
    MetaEntity* holder = contexts.meta().gameModeEntity();
    auto collector = contexts.meta().CreateCollector(MetaMatcher::GameMode(), ecs::GroupEvent::Added);

    service->SetMode(GameMode::Default);

    EXPECT_EQ(collector->count(), 1u);
    EXPECT_EQ(contexts.meta().gameModeEntity(), holder);
}

TEST_F(GameModeTest, MalformedConsoleCallsChangeNothing) {
    service->SetMode(GameMode::Default);
    for (const char* line : {"SetGameMode", "SetGameMode two", "SetGameMode 1 2"}) {
        const engine::ConsoleResult result = console.Execute(line);
        EXPECT_FALSE(result.ok) << line;
        EXPECT_FALSE(result.error.empty()) << line;
    }
    EXPECT_EQ(contexts.meta().gameMode().current, GameMode::Default);
}

} // namespace
} // namespace Ostrel
