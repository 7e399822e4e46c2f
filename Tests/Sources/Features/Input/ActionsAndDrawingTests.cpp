/*
 * Input is followed from its source to the fixed step and to the debug drawing. Button presses
 * gather until an input update puts them in a shared action entity, the probe reads that entity as
 * a fixed step begins, and the value is cleared after the step. Touches go through the fake device
 * and a harness frame, and the drawing commands of that frame are inspected. Frame returns how
 * many fixed steps it ran, and much here depends on whether that was 0 or 1. Other tests check
 * that listeners leave the update service when their owner is destroyed.
 */
#include "Engine/Render/Camera.h"
#include "Input/PlayerInputActions.h"
#include "Sources/Features/Camera/Views/MainCameraBehaviour.h"
#include "Sources/Features/Input/InputInstaller.h"
#include "Sources/Features/Input/Systems/InputVisualizationSystem.h"
#include "Sources/Features/Input/Views/ActionButton.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Tests/Sources/Features/Input/InputHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Ostrel::test {
namespace {

// Notes the action's value as each fixed step begins.
class ActionProbe final : public ISimulationStepListener {
public:
    // Registers itself with the service on construction, so the probe must stay at one address;
    // the fixture keeps it as a member for that reason.
    ActionProbe(Contexts& contexts, UpdateService& updateService)
        : contexts_(contexts)
        , registration_(updateService.Add(this)) {}

    void OnSimulationStep(float) override {
        InputEntity* entity =
            ContextsExtensions::GetEntityWithAction(contexts_.input(), ActionInputType::DefaultAction);
        // A step without an action entity still adds a default value, so seen has one entry per
        // fixed step and its size can be used to count them.
        seen.push_back(entity != nullptr ? entity->action().value : ActionInput{});
    }

    std::vector<ActionInput> seen;

private:
    Contexts& contexts_;
    engine::ScopedConnection registration_;
};

class ActionButtonTest : public ::testing::Test {
protected:
    // The type is set before injection because injecting already makes the button a listener, and
    // the type decides which action entity it shares.
    ActionButton& MakeButton(const char* name) {
        auto& button = harness_.MakeObject(name).AddComponent<ActionButton>();
        button.inputType = ActionInputType::DefaultAction;
        harness_.container->Inject(button);
        return button;
    }
    // Follows the entity without a null check, so a button of this type must have been made first
    // and its entity must not have been destroyed.
    ActionInput Current() {
        return ContextsExtensions::GetEntityWithAction(harness_.contexts.input(),
                                                       ActionInputType::DefaultAction)
            ->action()
            .value;
    }

    InputHarness harness_;
    // Declared after harness_, whose contexts and update service it takes by reference, so it is
    // also destroyed before them.
    ActionProbe probe_{harness_.contexts, harness_.updateService};
    engine::PointerEventData pointer_{};
};

// Both flags must survive to the step: the first field is the press, the second the release. If
// the release replaced the press, a quick click would reach the simulation as {false, true}.
TEST_F(ActionButtonTest, APressAndReleaseInOneFrameReachTheNextFixedStepTogether) {
    ActionButton& button = MakeButton("Fire");
    EXPECT_EQ(Current(), (ActionInput{false, false}));
    button.OnPointerDown(pointer_);
    button.OnPointerUp(pointer_);
    ASSERT_EQ(harness_.Frame(0.02f), 1);
    ASSERT_EQ(probe_.seen.size(), 1u);
    EXPECT_EQ(probe_.seen[0], (ActionInput{true, true}));
    EXPECT_EQ(Current(), (ActionInput{false, false})); // cleared after the step
}

// Only a fixed step clears the value. The first 0.01 s runs none, so the press stays in the
// entity; the second completes 0.02 s, and the step sees it and then resets it.
TEST_F(ActionButtonTest, AFrameWithoutAFixedStepKeepsThePressForTheNext) {
    ActionButton& button = MakeButton("Fire");
    // Uses up one whole step first, so the two half frames below start from an empty remainder.
    harness_.Frame(0.02f);
    button.OnPointerDown(pointer_);
    ASSERT_EQ(harness_.Frame(0.01f), 0);
    EXPECT_EQ(Current(), (ActionInput{true, false}));
    button.OnPointerDown(pointer_); // another press changes nothing
    ASSERT_EQ(harness_.Frame(0.01f), 1);
    EXPECT_EQ(probe_.seen.back(), (ActionInput{true, false}));
    EXPECT_EQ(Current(), (ActionInput{false, false}));
}

TEST_F(ActionButtonTest, ButtonsOfOneTypeShareOneEntityAndAGoneButtonStopsListening) {
    ActionButton& first = MakeButton("First");
    // Taken with the first button already listening. The second adds one, and destroying the first
    // brings the count back to this number, although the buttons share a single entity.
    const std::size_t listeners = harness_.updateService.InputUpdateCount();
    MakeButton("Second");
    EXPECT_EQ(harness_.contexts.input().GetGroup(InputMatcher::Action()).count(), 1u);
    EXPECT_EQ(harness_.updateService.InputUpdateCount(), listeners + 1);
    first.OnPointerUp(pointer_);
    harness_.runtime.DestroyImmediate(first.gameObject());
    EXPECT_EQ(harness_.updateService.InputUpdateCount(), listeners);
    EXPECT_EQ(harness_.updateService.LateSimulationStepCount(), 1u);
    harness_.Frame(0.02f);
    EXPECT_EQ(probe_.seen.back(), (ActionInput{false, false})); // the gone button's release went with it
}

// The button may not rely on an entity it found earlier. After the destroy, a press must still
// reach the step, and the group must hold one action entity, not two.
TEST_F(ActionButtonTest, AButtonWhoseEntityWentFindsOrMakesItAgain) {
    ActionButton& button = MakeButton("Fire");
    InputEntity* entity =
        ContextsExtensions::GetEntityWithAction(harness_.contexts.input(), ActionInputType::DefaultAction);
    entity->Destroy(); // a reset of the input context, say
    button.OnPointerDown(pointer_);
    ASSERT_EQ(harness_.Frame(0.02f), 1);
    EXPECT_EQ(probe_.seen.back(), (ActionInput{true, false}));
    EXPECT_EQ(harness_.contexts.input().GetGroup(InputMatcher::Action()).count(), 1u);
}

TEST_F(ActionButtonTest, AButtonThatNeverWokeStopsListeningWhenDestroyed) {
    engine::GameObject& hidden = harness_.MakeObject("Hidden");
    // The object is switched off before the component is added, so the button never wakes. Its
    // listener therefore comes from injection alone, and removal must not depend on the button
    // having woken.
    hidden.SetActive(false);
    const std::size_t listeners = harness_.updateService.InputUpdateCount();
    auto& button = hidden.AddComponent<ActionButton>();
    harness_.container->Inject(button);
    ASSERT_EQ(harness_.updateService.InputUpdateCount(), listeners + 1);
    harness_.runtime.DestroyImmediate(hidden);
    EXPECT_EQ(harness_.updateService.InputUpdateCount(), listeners);
    harness_.Frame(0.02f); // nothing calls the freed button
}

TEST(TouchDrawingLifetime, TheDrawingSystemLeavesTheLateUpdateListWhenItGoes) {
    InputHarness harness;
    const std::size_t listeners = harness.updateService.LateUpdateCount();
    {
        // The inner scope ends the system while the harness lives on, so the count after it shows
        // what the destructor removed. The last Frame would call into a dead object if the
        // listener had stayed.
        InputVisualizationSystem system(harness.contexts);
        system.Init(harness.config, harness.updateService, harness.debugDraw);
        system.Init(harness.config, harness.updateService,
                    harness.debugDraw); // once, however often injected
        EXPECT_EQ(harness.updateService.LateUpdateCount(), listeners + 1);
    }
    EXPECT_EQ(harness.updateService.LateUpdateCount(), listeners);
    harness.Frame(0.02f);
}

// Pressed and released hold for one frame, while IsPressed lasts as long as the touch is down.
// Each change on the device shows only after the next Frame.
TEST(PlayerInputActions, TouchIsPressedInTheFrameOfAnyPressOnly) {
    InputHarness harness;
    PlayerInputActions actions(harness.input);
    actions.Enable();
    engine::InputAction& touch = actions.Player().Touch;
    harness.device->TouchDown(0, {10.0f, 20.0f});
    harness.Frame(0.02f);
    EXPECT_TRUE(touch.WasPressedThisFrame());
    EXPECT_EQ(actions.Player().TouchPosition.ReadVector2(), glm::vec2(10.0f, 20.0f));
    harness.Frame(0.02f);
    EXPECT_FALSE(touch.WasPressedThisFrame());
    EXPECT_TRUE(touch.IsPressed());
    harness.device->TouchUp(0);
    harness.Frame(0.02f);
    EXPECT_TRUE(touch.WasReleasedThisFrame());
    // A key counts as a press of Touch as well, but Q is not bound to LeftSidePress, which waits
    // for the left arrow.
    harness.device->KeyDown(engine::Key::Q);
    harness.Frame(0.02f);
    EXPECT_TRUE(touch.WasPressedThisFrame());
    EXPECT_FALSE(actions.Player().LeftSidePress.IsPressed());
    harness.device->KeyDown(engine::Key::LeftArrow);
    harness.Frame(0.02f);
    EXPECT_TRUE(actions.Player().LeftSidePress.WasPressedThisFrame());
    // The left arrow is still held down on the device here, so it is disabling that makes the
    // action read as not pressed.
    actions.Disable();
    EXPECT_FALSE(actions.Player().LeftSidePress.IsPressed());
}

TEST(PlayerInputActions, TheInstallerBindsOneEnabledInstance) {
    InputHarness harness;
    // A child of the harness container, so the installer can draw on what the harness has bound.
    // Build comes before the first Resolve, and two resolves must give the same address.
    auto boot = engine::DiContainer::Create("Boot", harness.container);
    InputInstaller installer;
    boot->Install(installer);
    boot->Build();
    PlayerInputActions& actions = boot->Resolve<PlayerInputActions>();
    EXPECT_TRUE(actions.enabled());
    EXPECT_EQ(&boot->Resolve<PlayerInputActions>(), &actions);
    EXPECT_EQ(actions.asset().name(), "PlayerInputActions");
    EXPECT_NE(actions.FindAction("Player/RightSidePress"), nullptr);
}

class TouchDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.config.visualizeInput = true;
        auto& camera = harness_.MakeObject("Camera").AddComponent<engine::Camera>();
        harness_.container->Inject(camera);
        auto& publisher = camera.gameObject().AddComponent<MainCameraBehaviour>();
        harness_.container->Inject(publisher);
    }
    // Returns the label texts in the order they were drawn; circles and polylines are skipped.
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& command : harness_.debugDraw.commands())
            if (command.kind == engine::DebugDrawCommand::Kind::Label)
                labels.push_back(command.text);
        return labels;
    }
    bool Drew(const char* text) {
        const auto labels = Labels();
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }

    InputHarness harness_;
};

// The count of five covers the second frame alone, so the commands of the first were dropped. The
// polyline has two points, one for each frame's position: (100, 100) and (150, 100).
TEST_F(TouchDrawingTest, AnActiveTouchIsDrawnInItsPaletteColourWithItsHistory) {
    harness_.device->TouchDown(0, {100.0f, 100.0f});
    harness_.Frame(0.02f);
    harness_.device->TouchMove(0, {150.0f, 100.0f});
    harness_.Frame(0.02f);
    const auto& commands = harness_.debugDraw.commands();
    ASSERT_EQ(commands.size(), 5u); // circle, label, solid circle, label, polyline
    EXPECT_EQ(commands[0].kind, engine::DebugDrawCommand::Kind::Circle);
    EXPECT_EQ(commands[0].color, InputVisualizationSystem::kPalette[3]); // (id 0 + 3) mod 7
    EXPECT_EQ(commands[1].text, "0");
    EXPECT_EQ(commands[2].kind, engine::DebugDrawCommand::Kind::SolidCircle);
    EXPECT_EQ(harness_.debugDraw.PointsOf(commands[4]).size(), 2u);

    // Changed on the live configuration, without another Init, and obeyed in the next frame, so
    // the flag is read as frames run.
    harness_.config.visualizeInput = false;
    harness_.Frame(0.02f);
    EXPECT_TRUE(harness_.debugDraw.commands().empty());
}

// The tap mark is reset at the end of a fixed step, and drawing comes later in the frame. A
// release in a 0.02 s frame is thus wiped before it can be drawn, while one in a 0.01 s frame,
// with no step, is still there.
TEST_F(TouchDrawingTest, TapShowsOnlyWhenTheReleaseFrameRanNoFixedStep) {
    harness_.device->TouchDown(0, {100.0f, 100.0f});
    harness_.Frame(0.02f);
    harness_.device->TouchUp(0);
    ASSERT_EQ(harness_.Frame(0.02f), 1);
    EXPECT_FALSE(Drew("Tap!")); // the step's reset came first

    harness_.Frame(0.02f);
    harness_.device->TouchDown(0, {100.0f, 100.0f});
    harness_.Frame(0.02f);
    // The finger lifts 200 pixels from where it went down, so this one release is labelled both as
    // a tap and as a swipe.
    harness_.device->TouchUp(0, {300.0f, 100.0f});
    ASSERT_EQ(harness_.Frame(0.01f), 0);
    EXPECT_TRUE(Drew("Tap!"));
    EXPECT_TRUE(Drew("Swipe!"));
}

} // namespace
} // namespace Ostrel::test
