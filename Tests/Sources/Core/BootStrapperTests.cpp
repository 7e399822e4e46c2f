/*
 * Boots the whole game without a window and checks when and how it reaches its first state. Boot
 * creates a host on the test's own runtime, contexts and data folder, and time advances just as
 * far as the test steps the runtime, so timings are exact to a frame. Tests steer the start-up by
 * binding operations or changing configuration while the project bindings are installed, then step
 * until the game state leaves None. What happened is read from the contexts, the recorded log and
 * the frames in which BootDone was raised.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Engine/Input/PointerEventRelay.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Render/Camera.h"
#include "Sources/Core/BootOperations.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/Input/Views/CoreInputDetector.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A start-up step the test finishes (or fails) by hand.
class ManualOperation final : public IPreBootOperation, public IBootOperation {
public:
    // Hands out the task of one source, which stays pending until the test completes that source.
    // Implementing both interfaces lets the same class hold up either phase, depending on which
    // one it is bound as.
    engine::Task<> Invoke() override {
        ++invocations;
        return source.task();
    }
    engine::TaskSource<> source;
    int invocations = 0;
};

class FailingOperation final : public IPreBootOperation {
public:
    // The task has already failed when it is returned; its text is what the log is later searched
    // for.
    engine::Task<> Invoke() override { return engine::Task<>::FromFailure("the saves could not be fetched"); }
};

// Boots the game from the content folder on its own engine instance and root.
class BootTest : public ::testing::Test {
protected:
    void Boot(std::function<void(engine::DiContainer&)> bindings = {},
              std::shared_ptr<engine::IInputDevice> device = nullptr) {
        // The sink is attached before the host exists, so messages from its construction and start
        // are recorded too.
        runtime_.log().AddSink(logSink_);
        host_.emplace(runtime_, GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR,
                                                .dataFolder = dataFolder_.path(),
                                                .contexts = &contexts_,
                                                .inputDevice = std::move(device),
                                                .installProjectBindings = std::move(bindings)});
        // Connected before Start so that no raise can be missed. The signal is reached through a
        // static call and the handler captures this test, so the connection is held in a member.
        bootDone_ = BootStrapper::BootDone().Connect([this] {
            bootDoneFrames_.push_back(runtime_.time().frameCount());
            bootDoneTime_ = runtime_.time().time();
        });
        host_->Start();
    }

    // Gives None both before the state entity exists and while its state is None; tests that need
    // to tell these apart ask hasGameState.
    GameState State() {
        return contexts_.meta().hasGameState() ? contexts_.meta().gameState().current : GameState::None;
    }

    // Steps until the state leaves None or the game time passes `limit`.
    void RunUntilStateLeavesNone(double limit) {
        // The limit ends the loop when a boot never finishes, and the assertions that follow then
        // report it. It is checked before each step, so the time can pass it by a frame.
        while (State() == GameState::None && runtime_.time().time() < limit)
            runtime_.Step(kFrame);
    }

    engine::test::TemporaryFolder dataFolder_; // outlives the host and its device store
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    // Created in Boot because each test passes its own options. It is declared after the runtime,
    // log sink and contexts, so it is destroyed before them.
    std::optional<GameHost> host_;
    engine::ScopedConnection bootDone_;
    // One entry for each raise, so a size of one proves that the signal came exactly once.
    std::vector<int> bootDoneFrames_;
    // Stays negative until BootDone is raised, which makes any lower bound on the time fail if it
    // never was.
    double bootDoneTime_ = -1.0;
};

TEST_F(BootTest, HeadlessBootReachesTheTitleScreenAtThreeSecondsOfGameTime) {
    Boot();
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);
    ASSERT_TRUE(contexts_.meta().hasGameState()) << "the fixed list initialised with the core scene";
    EXPECT_EQ(State(), GameState::None);

    RunUntilStateLeavesNone(10.0);

    EXPECT_EQ(State(), GameState::TitleScreen);
    ASSERT_EQ(bootDoneFrames_.size(), 1u);
    EXPECT_GE(bootDoneTime_, 3.0);
    // Together with the line above this allows a single frame: the first one at or after 3
    // seconds, so below about 3.0167.
    EXPECT_LT(bootDoneTime_, 3.0 + kFrame);
    EXPECT_EQ(runtime_.Find("BootStrapper"), nullptr) << "the bootstrapper removes itself";
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
}

TEST_F(BootTest, TheCoreSceneBringsTheMainCameraAndATouchDetectorOnTheHeadlessScreen) {
    auto device = std::make_shared<engine::VirtualInputDevice>();
    Boot({}, device);
    // The relay needs the host's input, so it can be made only after Boot.
    engine::PointerEventRelay relay(runtime_, host_->input());
    // The detector arrives with the core scene, so it is looked up when the relay asks and not
    // once at this point.
    relay.SetTargetFinder([this] { return runtime_.FindObjectOfType<CoreInputDetector>(); });
    RunUntilStateLeavesNone(10.0);
    ASSERT_EQ(State(), GameState::TitleScreen);

    EXPECT_EQ(host_->screen().width(), 1080);
    EXPECT_EQ(host_->screen().height(), 1920);
    EXPECT_FLOAT_EQ(host_->screen().dpi(), 420.0f);
    ASSERT_TRUE(contexts_.meta().hasMainCamera());
    engine::Camera* camera = contexts_.meta().mainCamera().value.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera, engine::Camera::main(runtime_));
    EXPECT_EQ(camera->screen(), &host_->screen());
    EXPECT_TRUE(host_->input().multiTouchEnabled());
    // The same density as on the screen above, now read from the input context, which shows that
    // it was passed on to the game's side.
    EXPECT_FLOAT_EQ(contexts_.input().inputInternalData().value->dpi, 420.0f);

    device->TouchDown(0, {540.0f, 960.0f});
    runtime_.Step(kFrame);
    // Released one frame later at the same point, which is short and still enough to count as a
    // tap.
    device->TouchUp(0);
    runtime_.Step(kFrame);
    InputEntity* touch = ContextsExtensions::GetEntityWithTouchId(contexts_.input(), 0);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->touchType().value, TouchType::Default);
    EXPECT_TRUE(contexts_.input().hasLastTapTime()) << "the release was a tap";
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
}

TEST_F(BootTest, SkippedTitleScreenLeadsToTheMainMenu) {
    // Changed while the bindings are installed, before any frame runs, so the boot finds the flag
    // set when it picks the first state.
    Boot([](engine::DiContainer& project) { project.Resolve<GameStateConfig>().skipTitleScreen = true; });
    RunUntilStateLeavesNone(10.0);

    EXPECT_EQ(State(), GameState::MainMenu);
}

TEST_F(BootTest, SlowBootOperationRaisesBootDoneInTheFrameItFinishes) {
    ManualOperation operation;
    Boot([&](engine::DiContainer& project) { project.Bind<IBootOperation>().FromInstance(operation); });
    int finishedInFrame = -1;
    // 4.5 seconds lies beyond the 3 seconds an undelayed boot takes, so it is this operation that
    // decides when BootDone comes.
    engine::ScopedConnection finish = runtime_.Invoke(4.5f, [&] {
        finishedInFrame = runtime_.time().frameCount();
        operation.source.SetResult();
    });

    RunUntilStateLeavesNone(10.0);

    EXPECT_EQ(operation.invocations, 1);
    ASSERT_EQ(bootDoneFrames_.size(), 1u);
    // Equal frame numbers show that no extra frame passes between the operation's result and the
    // signal.
    EXPECT_EQ(bootDoneFrames_.front(), finishedInFrame);
    EXPECT_GE(bootDoneTime_, 4.5);
    EXPECT_EQ(State(), GameState::TitleScreen);
}

TEST_F(BootTest, PreBootOperationsAreAwaitedBeforeTheBootContainerIsBuilt) {
    ManualOperation operation;
    Boot([&](engine::DiContainer& project) { project.Bind<IPreBootOperation>().FromInstance(operation); });
    // Thirty steps are half a second of game time, against the four after which an unblocked boot
    // already has a game state.
    for (int i = 0; i < 30; ++i)
        runtime_.Step(kFrame);
    EXPECT_FALSE(host_->scenes().IsLoaded("BootContext"));
    EXPECT_FALSE(contexts_.meta().hasGameState());

    operation.source.SetResult();
    RunUntilStateLeavesNone(10.0);

    EXPECT_TRUE(host_->scenes().IsLoaded("BootContext"));
    EXPECT_EQ(State(), GameState::TitleScreen);
}

TEST_F(BootTest, FailingStartUpStepLeavesTheStateAtNoneWithTheCauseLogged) {
    FailingOperation operation;
    Boot([&](engine::DiContainer& project) { project.Bind<IPreBootOperation>().FromInstance(operation); });

    // Five seconds is well past the 3 at which a working boot is done, so a state of None here
    // means stopped and not merely slow.
    RunUntilStateLeavesNone(5.0);

    EXPECT_EQ(State(), GameState::None);
    EXPECT_TRUE(bootDoneFrames_.empty());
    EXPECT_TRUE(
        logSink_->ContainsFrom(BootStrapper::kLogSource, "start-up stopped: the saves could not be fetched"));
    auto* bootStrapper = runtime_.FindObjectOfType<BootStrapper>();
    ASSERT_NE(bootStrapper, nullptr) << "the bootstrapper stays";
    // The object remains in the runtime after a failure, whereas a successful boot removes it.
    EXPECT_EQ(bootStrapper->state(), BootStrapper::State::Stopped);
}

TEST_F(BootTest, HandlerBoundToAnObjectDestroyedBeforeBootDoneIsNeverCalled) {
    Boot();
    engine::GameObject& view = runtime_.CreateGameObject("ShortLivedView");
    int calls = 0;
    // Passing the object ties the handler to its lifetime; nothing here disconnects it by hand.
    BootStrapper::BootDone().Connect(view, [&calls] { ++calls; });
    runtime_.Step(kFrame);
    runtime_.DestroyImmediate(view);

    RunUntilStateLeavesNone(10.0);

    // Shows that the boot did go through, so the zero calls below are not just the result of a
    // start-up that never finished.
    EXPECT_EQ(State(), GameState::TitleScreen);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Ostrel
