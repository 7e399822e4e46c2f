/*
 * Checks that submitting the quit button leads to a quit request, and in which step. The path runs
 * from the button's submit signal, handled in a fixed step, through the quit component and the
 * service to the runtime's quit flag. Each test therefore runs a fixed step and then a frame
 * before its last look at that flag.
 */
#include "Engine/Device/Application.h"
#include "Sources/Features/Application/ApplicationService.h"
#include "Sources/Features/Application/Views/ApplicationQuitButton.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class ApplicationQuitButtonTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    ApplicationQuitButtonTest() { runtime.log().AddSink(logSink_); }

    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    engine::Application application_{runtime, engine::BuiltApplicationInfo(), engine::PackagedFiles(".")};
    ApplicationService service_{contexts, {}, application_, runtime};
};

TEST_F(ApplicationQuitButtonTest, SubmittingTheButtonQuitsInTheNextFixedStepAndOnlyThen) {
    engine::GameObject& object = AddElement("Quit");
    auto& button = object.AddComponent<ButtonWrapper>();
    auto& quit = object.AddComponent<ApplicationQuitButton>();
    quit.Init(service_);
    // Init is repeated on purpose: the button must still work as if it had been set up once.
    quit.Init(service_);
    runtime.Step(kFrame);

    button.OnPointerClick(engine::PointerEventData{});
    runtime.Step(kFrame);
    EXPECT_FALSE(runtime.quitRequested()) << "a click acts in the next fixed step";
    FixedStep();
    runtime.Step(kFrame);
    EXPECT_TRUE(runtime.quitRequested());
    // No submit may stay buffered, or a later step could act on the same click again.
    EXPECT_EQ(button.onSubmit.GetBufferSize(), 0);
}

TEST_F(ApplicationQuitButtonTest, AnInteractableOffButtonDoesNotQuit) {
    engine::GameObject& object = AddElement("Quit");
    auto& button = object.AddComponent<ButtonWrapper>();
    object.AddComponent<ApplicationQuitButton>().Init(service_);
    button.Interactable(false);
    runtime.Step(kFrame);
    // Even a forced submit must not get through while the button is not interactable.
    button.ForceSubmit();
    FixedStep();
    runtime.Step(kFrame);
    EXPECT_FALSE(runtime.quitRequested());
}

TEST_F(ApplicationQuitButtonTest, WithoutAButtonItWarnsAndARemovedQuitButtonNoLongerQuits) {
    engine::GameObject& bare = AddElement("Bare");
    bare.AddComponent<ApplicationQuitButton>().Init(service_);
    // No frame has run yet, so the warning has to come during the setup itself.
    EXPECT_TRUE(logSink_->ContainsFrom(ApplicationQuitButton::kLogSource, "'Bare' has no ButtonWrapper"));

    engine::GameObject& object = AddElement("Quit");
    auto& button = object.AddComponent<ButtonWrapper>();
    auto& quit = object.AddComponent<ApplicationQuitButton>();
    quit.Init(service_);
    runtime.Step(kFrame);
    // Only the quit component is destroyed. The button stays and can still be submitted, but
    // nothing may pass that on to the service.
    runtime.Destroy(quit);
    runtime.Step(kFrame);
    button.ForceSubmit();
    FixedStep();
    runtime.Step(kFrame);
    EXPECT_FALSE(runtime.quitRequested());
}

} // namespace
} // namespace Ostrel
