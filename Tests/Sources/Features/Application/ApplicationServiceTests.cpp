/*
 * Checks the quit sequence: BeforeQuit callbacks first, then the quit operations one after
 * another, then the request to quit. Operations and listeners append their names to one list
 * through the trace pointer, so a test can compare the exact order of calls. The operations' tasks
 * are finished by hand, and a runtime step then lets the waiting sequence go on. The last test
 * instead uses the info service fixture to check the text of the version label.
 */
#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Application.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Application/ApplicationCommands.h"
#include "Sources/Features/Application/ApplicationService.h"
#include "Sources/Features/Application/IQuitOperation.h"
#include "Sources/Features/Application/Views/AppVersionLabel.h"
#include "Sources/Features/Application/Views/ApplicationQuitProgressWidget.h"
#include "Tests/Sources/Features/Application/AppInfoFixture.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

// Points at the call list of the running test's fixture and is null outside one, so the operations
// and listeners below may only be called while such a fixture lives.
std::vector<std::string>* trace = nullptr;

class RecordedOperation final : public IQuitOperation {
public:
    RecordedOperation(std::string name, bool fails)
        : name_(std::move(name))
        , fails_(fails) {}
    // This is not a coroutine, so a failing operation throws out of the call itself and not
    // through the returned task. The name is recorded first, so a failed call still shows in the
    // trace.
    engine::Task<> Invoke() override {
        trace->push_back(name_);
        if (fails_)
            throw std::runtime_error(name_ + " failed");
        return source_.task();
    }
    // Completes the task that Invoke handed out; until then the quit sequence waits at this
    // operation.
    void Finish() { source_.SetResult(); }

private:
    std::string name_;
    bool fails_;
    engine::TaskSource<> source_;
};

struct Listener {
    std::string name;
    bool throws = false;
    void OnBeforeQuit() {
        // Recorded before the throw, so a throwing listener also appears in the trace.
        trace->push_back(name);
        if (throws)
            throw std::runtime_error(name + " threw");
    }
};

class ApplicationServiceTest : public ::testing::Test {
protected:
    ApplicationServiceTest() {
        trace = &calls_;
        runtime_.log().AddSink(logSink_);
    }
    // The body runs before calls_ is destroyed, so trace does not point at a dead list.
    ~ApplicationServiceTest() override { trace = nullptr; }

    std::vector<std::string> calls_;
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    engine::Application application_{runtime_, engine::BuiltApplicationInfo(), engine::PackagedFiles(".")};
};

TEST_F(ApplicationServiceTest, QuitRaisesBeforeQuitAwaitsEachOperationAndThenQuitsWithTheOverlayShown) {
    RecordedOperation first("first", false);
    RecordedOperation failing("failing", true);
    RecordedOperation last("last", false);
    // The service gets plain pointers, so the operations are declared before it and outlive it.
    // Their order in the list is the order in which they are invoked.
    ApplicationService service(contexts_, {&first, &failing, &last}, application_, runtime_);
    engine::GameObject& overlay = runtime_.CreateGameObject("QuitOverlay");
    auto& group = overlay.AddComponent<engine::CanvasGroup>();
    overlay.AddComponent<ApplicationQuitProgressWidget>().Init(service);
    EXPECT_EQ(group.alpha, 0.0f) << "hidden until quitting starts";
    EXPECT_FALSE(group.blocksRaycasts);
    Listener listener{"BeforeQuit"};
    auto subscription = service.BeforeQuit.Subscribe({&listener, &Listener::OnBeforeQuit});

    // Quit runs straight through to the first unfinished operation: the overlay and the trace are
    // checked below with no step in between.
    service.Quit();
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_EQ(calls_, (std::vector<std::string>{"BeforeQuit", "first"})) << "the next waits for the first";
    EXPECT_FALSE(runtime_.quitRequested());

    first.Finish();
    // One step carries the sequence past two operations. The failing one throws at once and is
    // logged, so last is invoked in the same step, and the sequence then waits for it.
    runtime_.Step(0.016f);
    EXPECT_EQ(calls_, (std::vector<std::string>{"BeforeQuit", "first", "failing", "last"}));
    EXPECT_TRUE(logSink_->ContainsFrom(ApplicationService::kLogSource, "failing failed"));
    EXPECT_FALSE(runtime_.quitRequested());
    last.Finish();
    runtime_.Step(0.016f);
    EXPECT_TRUE(runtime_.quitRequested());
}

TEST_F(ApplicationServiceTest, AThrowingBeforeQuitCallbackIsLoggedAndTheQuitStillFollows) {
    ApplicationService service(contexts_, {}, application_, runtime_);
    Listener thrower{"thrower", true};
    Listener later{"later"};
    auto a = service.BeforeQuit.Subscribe({&thrower, &Listener::OnBeforeQuit});
    auto b = service.BeforeQuit.Subscribe({&later, &Listener::OnBeforeQuit});

    service.Quit();
    runtime_.Step(0.016f);

    EXPECT_EQ(calls_, (std::vector<std::string>{"thrower"}))
        << "the callbacks after the throwing one do not run";
    // The exception is caught around the event as a whole and not for each callback, which is why
    // the later listener is skipped while the sequence still reaches the quit.
    EXPECT_TRUE(logSink_->ContainsFrom(ApplicationService::kLogSource, "thrower threw"));
    EXPECT_TRUE(runtime_.quitRequested());
}

TEST_F(ApplicationServiceTest, TheConsoleCommandQuits) {
    engine::Console console;
    ApplicationService service(contexts_, {}, application_, runtime_);
    ApplicationCommands commands(service, console);
    ASSERT_TRUE(console.Execute("ApplicationQuit").ok);
    // Without operations nothing has to be waited for, so the request is made within the command
    // and no step is needed.
    EXPECT_TRUE(runtime_.quitRequested());
}

TEST_F(ApplicationServiceTest, ADestroyedServiceNeverResumesItsSequence) {
    RecordedOperation pending("pending", false);
    // Held by pointer so that the test can destroy the service while the operation it waits for
    // lives on.
    auto service = std::make_unique<ApplicationService>(contexts_, std::vector<IQuitOperation*>{&pending},
                                                        application_, runtime_);
    service->Quit();
    service.reset();
    // Completes a task whose waiting sequence went away with the service. Resuming it would use a
    // destroyed object.
    pending.Finish();
    runtime_.Step(0.016f);
    EXPECT_FALSE(runtime_.quitRequested());
}

// Draws nothing: what a view writes through SetText stays in text for the test to read.
class TextLabel final : public engine::Cloneable<TextLabel>, public Common::ITextLabel {
public:
    Kind LabelKind() const override { return Kind::RichUi; }
    std::string Text() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }
    std::string text;
};

class AppVersionLabelTest : public ::testing::Test, protected test::AppInfoFixture {};

TEST_F(AppVersionLabelTest, ShowsPlatformVersionBuildFlagsAndTheBuildDate) {
    // Starts with the built version in place of the default 0.1.0, so that the label can be
    // compared with the project version.
    const AppInfoService& info = Start(engine::BuiltApplicationInfo().version);
    engine::GameObject& object = runtime.CreateGameObject("Version");
    auto& label = object.AddComponent<TextLabel>();
    object.AddComponent<AppVersionLabel>().Init(info);
#ifdef NDEBUG
    const char* flags = "RF";
#else
    const char* flags = "DF";
#endif
    // The label puts the month first, so the packaged 2024-03-05 appears as 03/05/2024.
    EXPECT_EQ(label.text,
              std::string("Linux/v") + OSTREL_PROJECT_VERSION + "/" + flags + "/03/05/2024 21:07:02");

    // The editor and another platform are tried on a changed copy passed straight to Compose.
    // Setting isDebugBuild makes the flag DF in any build of the tests, while version and build
    // date still match the service's start.
    engine::ApplicationInfo editor = engine::BuiltApplicationInfo();
    editor.isDebugBuild = true;
    editor.isEditor = true;
    editor.platform = "Android";
    EXPECT_EQ(AppVersionLabel::Compose(info, editor),
              std::string("Android/v") + OSTREL_PROJECT_VERSION + "/DF+editor/03/05/2024 21:07:02");
}

} // namespace
} // namespace Ostrel
