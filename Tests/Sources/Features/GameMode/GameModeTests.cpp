/*
 * Checks how the game mode is stored and changed through the service, the system group and the
 * console command. The fixture builds a container from the contexts, a console and the installer,
 * and the tests then read the outcome from the meta context. Before anything sets a mode the
 * context holds none, and the service answers Default in its place.
 */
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
        container_->Bind<Contexts>().FromInstance(contexts_);
        container_->Bind<engine::Console>().FromInstance(console_);
        container_->Install<GameModeInstaller>();
        container_->Build();
        // Resolving comes after Build, and the instances the installer's bindings rely on are
        // bound before it.
        service_ = &container_->Resolve<GameModeService>();
    }

    Contexts contexts_;
    engine::Console console_;
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("core");
    GameModeService* service_ = nullptr;
};

TEST_F(GameModeTest, ModeIsDefaultBeforeTheFixedListInitialises) {
    EXPECT_FALSE(contexts_.meta().hasGameMode());
    EXPECT_EQ(service_->CurrentGameMode(), GameMode::Default);
}

TEST_F(GameModeTest, InitialisingTheGroupSetsDefaultWithPreviousDefault) {
    GameModeSystem group(contexts_);
    // Injection from the container comes before Initialize, which is the call that writes the
    // first mode.
    group.InjectSelfAndChildren(*container_);
    group.Initialize();

    ASSERT_TRUE(contexts_.meta().hasGameMode());
    EXPECT_EQ(contexts_.meta().gameMode().current, GameMode::Default);
    EXPECT_EQ(contexts_.meta().gameMode().previous, GameMode::Default);
}

TEST_F(GameModeTest, ConsoleCommandStoresAnyNumberAndKeepsThePrevious) {
    service_->SetMode(GameMode::Default);

    const engine::ConsoleResult result = console_.Execute("SetGameMode 7");

    ASSERT_TRUE(result.ok) << result.error;
    // The number is stored without being matched to a named mode, so 7 arrives as 7 and the
    // Default set before it becomes the previous mode.
    EXPECT_EQ(static_cast<int>(contexts_.meta().gameMode().current), 7);
    EXPECT_EQ(contexts_.meta().gameMode().previous, GameMode::Default);
}

TEST_F(GameModeTest, SettingTheSameModeIsStillReportedAsAChange) {
    service_->SetMode(GameMode::Default);
    MetaEntity* holder = contexts_.meta().gameModeEntity();
    // Created after the first SetMode, so the count of 1 comes from the second call alone. The
    // same entity keeps holding the mode, which means the value is replaced in place and still
    // raises Added.
    auto collector = contexts_.meta().CreateCollector(MetaMatcher::GameMode(), ecs::GroupEvent::Added);

    service_->SetMode(GameMode::Default);

    EXPECT_EQ(collector->count(), 1u);
    EXPECT_EQ(contexts_.meta().gameModeEntity(), holder);
}

TEST_F(GameModeTest, MalformedConsoleCallsChangeNothing) {
    service_->SetMode(GameMode::Default);
    // Too few arguments, one that is not a number, and one too many: each must fail with an error
    // text and leave the mode alone.
    for (const char* line : {"SetGameMode", "SetGameMode two", "SetGameMode 1 2"}) {
        const engine::ConsoleResult result = console_.Execute(line);
        EXPECT_FALSE(result.ok) << line;
        EXPECT_FALSE(result.error.empty()) << line;
    }
    EXPECT_EQ(contexts_.meta().gameMode().current, GameMode::Default);
}

} // namespace
} // namespace Ostrel
