// The restart replaces the process-wide root, so these tests use it.
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/Application/AppInfoService.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts a whole GameHost for every test, with its data in a temporary folder of its own, so the
// first session has number 1.
class GameRestartTest : public ::testing::Test {
protected:
    GameRestartTest() {
        runtime_.log().AddSink(logSink_);
        host_.emplace(runtime_,
                      GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .dataFolder = dataFolder_.path()});
        host_->Start();
    }
    ~GameRestartTest() override {
        // The host goes before the shared root is cleared, and both go before the runtime, which
        // is destroyed with the members. Clearing the root keeps it from reaching the next test.
        host_.reset();
        Contexts::sharedInstance(nullptr);
    }

    bool AtTitleScreen() {
        MetaContext& meta = Contexts::sharedInstance().meta();
        // The component is tested first, as a root that is still booting may not have a game state
        // yet.
        return meta.hasGameState() && meta.gameState().current == GameState::TitleScreen;
    }
    void RunUntilTitleScreen() {
        // Gives up after ten seconds of the runtime's own clock and reports nothing, so the caller
        // has to check where it ended. At least one frame is always run.
        const double limit = runtime_.time().time() + 10.0;
        do
            runtime_.Step(kFrame);
        while (!AtTitleScreen() && runtime_.time().time() < limit);
    }
    int SmallestMetaId() {
        // Stays at INT_MAX if no entity has an id, so the check for 0 fails instead of passing by
        // accident.
        int smallest = INT_MAX;
        for (MetaEntity* entity : Contexts::sharedInstance().meta().GetEntities())
            if (entity->hasEntityId())
                smallest = std::min(smallest, entity->entityId().value);
        return smallest;
    }
    const AppInfoService& AppInfo() {
        // Looked up anew on each call, so that no reference is kept across a restart.
        return host_->scenes().ContainerOf("BootContext")->Resolve<AppInfoService>();
    }

    // Declared first so that it outlives the host, which is given its path.
    engine::test::TemporaryFolder dataFolder_;
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    std::optional<GameHost> host_;
};

TEST_F(GameRestartTest, RestartBootsANewRootToTheTitleScreenTwiceInARow) {
    RunUntilTitleScreen();
    ASSERT_TRUE(AtTitleScreen());
    EXPECT_EQ(AppInfo().SessionNumber(), 1);

    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        const Contexts* before = &Contexts::sharedInstance();
        ASSERT_TRUE(host_->console().Execute("RestartGame").ok);
        // The old root is at the title screen already, so waiting for that state alone could end
        // before the restart has happened. Up to three frames are therefore given for the root to
        // change.
        for (int i = 0; i < 3 && &Contexts::sharedInstance() == before; ++i)
            runtime_.Step(kFrame);
        RunUntilTitleScreen();

        EXPECT_NE(&Contexts::sharedInstance(), before) << "a new root";
        EXPECT_EQ(&host_->contexts(), &Contexts::sharedInstance());
        EXPECT_TRUE(AtTitleScreen());
        EXPECT_EQ(SmallestMetaId(), 0) << "entity ids start again at 0";
        // The first restart gives session 2, the second session 3.
        EXPECT_EQ(AppInfo().SessionNumber(), restart + 1);
        EXPECT_FALSE(AppInfo().HasLastSessionPossiblyCrashed()) << "the restart recorded the ending session";
    }
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameRestartTest, ASecondRestartWhileOneRunsIsRefused) {
    RunUntilTitleScreen();
    ASSERT_TRUE(host_->console().Execute("RestartGame").ok);
    // No frame runs between the two commands, so the first restart is still pending. The second
    // command also returns ok; its refusal shows only as a warning in the log.
    ASSERT_TRUE(host_->console().Execute("RestartGame").ok);
    EXPECT_TRUE(logSink_->Contains("a restart is already under way", engine::LogLevel::Warning));
    RunUntilTitleScreen();
    EXPECT_TRUE(AtTitleScreen());
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Ostrel
