/*
 * Checks how a click on a ButtonWrapper becomes a callback. OnPointerClick only leaves a request
 * in the input context; the next fixed step turns it into onSubmit or onNonInteractableSubmit, and
 * the request is gone when the step ends. The button's entity appears with the first runtime step,
 * so most tests add callbacks, step once, click and then call FixedStep. The hold tests put a
 * HoldButtonWrapper on the same object, which can submit by itself and suppress the click that
 * follows a long press.
 */
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Buttons/HoldButtonWrapper.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Calls = std::vector<std::string>;

// Callbacks that write their name into the calls.
struct Recorder {
    // Shared so that a lambda can keep the list by itself, as the scene data call "E" does, and
    // still write to the list the test reads.
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    void A() { calls->push_back("A"); }
    void B() { calls->push_back("B"); }
    void Error() { calls->push_back("error"); }
    void Held() { calls->push_back("held"); }
};

class FixedScroller final : public Scroller {
public:
    // The answer is whatever the test last put in `dragging`, so a swipe needs no real input.
    bool IsDraggingHorizontally() const override { return dragging; }
    bool dragging = false;
};

class ButtonTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    ButtonWrapper& AddButton(const std::string& name) {
        engine::GameObject& object = AddElement(name);
        return object.AddComponent<ButtonWrapper>();
    }
    void Click(ButtonWrapper& button) { button.OnPointerClick(engine::PointerEventData{}); }

    Recorder recorder_;
};

TEST_F(ButtonTest, CallbacksRunBufferedFirstThenSceneDataThenThoseAddedLater) {
    ButtonWrapper& button = AddButton("Play");
    // Added before the first step, so it waits in the buffer; the step empties the buffer, which
    // GetBufferSize then confirms.
    button.onSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::A));
    // A call configured in scene data, which marks "E".
    button.onSubmit.events.Add(button, "mark",
                               [calls = recorder_.calls](engine::Component&) { calls->push_back("E"); });
    runtime.Step(kFrame);
    // The step has already happened, so B goes in behind the scene data call, giving A, E, B.
    button.onSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::B));
    EXPECT_EQ(button.onSubmit.GetBufferSize(), 0);

    Click(button);
    EXPECT_TRUE(recorder_.calls->empty()) << "a click runs nothing before the next fixed step";
    FixedStep();
    EXPECT_EQ(*recorder_.calls, (Calls{"A", "E", "B"}));
}

TEST_F(ButtonTest, EachButtonRunsOncePerStepByItsInteractableState) {
    struct Case {
        bool interactable;
        int clicks;
        Calls expected;
    };
    // Two clicks before one fixed step still give a single "A", or a single "error" when locked;
    // no click gives nothing.
    const Case cases[] = {
        {true, 1, {"A"}},
        {true, 2, {"A"}},
        {false, 2, {"error"}},
        {true, 0, {}},
    };
    for (const Case& c : cases) {
        // Buttons of earlier cases stay in the world with their callbacks, so a stray run of one
        // would show up as an extra entry.
        ButtonWrapper& button = AddButton("Button");
        button.onSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::A));
        button.onNonInteractableSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::Error));
        runtime.Step(kFrame);
        button.Interactable(c.interactable);
        recorder_.calls->clear();
        for (int i = 0; i < c.clicks; ++i)
            Click(button);
        FixedStep();
        EXPECT_EQ(*recorder_.calls, c.expected) << c.interactable << " " << c.clicks;
        EXPECT_EQ(contexts.input().count(), 0u) << "every request is gone at the end of the step";
        // Guards against a request that outlives its step and runs the callbacks twice.
        FixedStep();
        EXPECT_EQ(*recorder_.calls, c.expected) << "a later step runs nothing again";
    }
}

TEST_F(ButtonTest, TheDefaultStateAndClicksBeforeTheEntityExist) {
    ButtonWrapper& button = AddButton("Early");
    // Set while there is no entity, so the wrapper has to remember the value and hand it to the
    // entity when the step creates it.
    button.Interactable(false);
    EXPECT_FALSE(button.Interactable());
    button.onNonInteractableSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::Error));
    Click(button); // no entity yet: nothing to name
    FixedStep();
    EXPECT_TRUE(recorder_.calls->empty());
    EXPECT_EQ(contexts.input().count(), 0u);
    runtime.Step(kFrame);
    EXPECT_FALSE(EntityOf(button.gameObject())->isInteractable());
    EXPECT_TRUE(EntityOf(button.gameObject())->isButton());
    Click(button);
    FixedStep();
    EXPECT_EQ(*recorder_.calls, (Calls{"error"}));
}

TEST_F(ButtonTest, ARequestNamingADestroyedButtonRunsNothing) {
    ButtonWrapper& button = AddButton("Doomed");
    button.onSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::A));
    runtime.Step(kFrame);
    Click(button);
    // The request already exists and names the button when the object goes, so the fixed step must
    // drop it without calling A, and still clean it up.
    runtime.DestroyImmediate(button.gameObject());
    FixedStep();
    EXPECT_TRUE(recorder_.calls->empty());
    EXPECT_EQ(contexts.input().count(), 0u);
}

TEST_F(ButtonTest, AClickDuringAPanelSwipeInTheMainMenuIsDropped) {
    ButtonWrapper& button = AddButton("Swiped");
    button.onSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::A));
    runtime.Step(kFrame);
    auto scroller = std::make_shared<FixedScroller>();
    // The context holds the same scroller as the test, so changing `dragging` later takes effect
    // without replacing it again.
    scroller->dragging = true;
    contexts.ui().ReplacePanelHorizontalScroller(scroller);
    struct Case {
        GameState state;
        bool dragging;
        bool runs;
    };
    // Only the pair of main menu and dragging drops the click: without a drag it runs, and in
    // Gameplay it runs even with one.
    for (const Case& c : {Case{GameState::MainMenu, true, false}, Case{GameState::MainMenu, false, true},
                          Case{GameState::Gameplay, true, true}}) {
        gameState.SetState(c.state);
        scroller->dragging = c.dragging;
        recorder_.calls->clear();
        Click(button);
        FixedStep();
        EXPECT_EQ(!recorder_.calls->empty(), c.runs) << static_cast<int>(c.state) << " " << c.dragging;
    }
}

class HoldButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        engine::GameObject& object = AddElement("Hold");
        hold_ = &object.AddComponent<HoldButtonWrapper>();
        button_ = &object.AddComponent<ButtonWrapper>();
        // A full hold takes one second, so the seconds used in the cases are also fractions of it.
        hold_->holdDuration = 1.0f;
        button_->onSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::A));
        hold_->onHoldSubmit.Add(ActionWrapper::Action(&recorder_, &Recorder::Held));
        runtime.Step(kFrame);
    }
    // Holds for `seconds` of frames, releases and clicks as the toolkit would.
    void HoldAndRelease(float seconds) {
        hold_->OnPointerDown(engine::PointerEventData{});
        // The small margin absorbs float error in the sum: 0.4 s gives exactly 4 frames of 0.1 and
        // not a fifth.
        for (float held = 0.0f; held < seconds - 1e-4f; held += 0.1f)
            Frame(0.1f);
        hold_->OnPointerUp(engine::PointerEventData{});
        // The click comes after the pointer up, so the hold button must still know how long the
        // press was when the fixed step decides about it.
        Click(*button_);
        FixedStep();
        runtime.Step(kFrame);
    }

    HoldButtonWrapper* hold_ = nullptr;
    ButtonWrapper* button_ = nullptr;
};

TEST_F(HoldButtonTest, AShortHoldClicksAndALongerOneDoesNot) {
    struct Case {
        float seconds;
        Calls expected;
    };
    // At 0.4 of the hold the click counts; at 0.6 it is swallowed though the hold is not complete;
    // at 1.2 the hold has submitted and the click adds nothing.
    for (const Case& c : {Case{0.4f, {"A"}}, Case{0.6f, {}}, Case{1.2f, {"held"}}}) {
        recorder_.calls->clear();
        HoldAndRelease(c.seconds);
        EXPECT_EQ(*recorder_.calls, c.expected) << c.seconds;
        EXPECT_EQ(hold_->HoldProgress(), 0.0f) << "the held time returns to 0 after the release";
    }
}

TEST_F(HoldButtonTest, AFullHoldSubmitsOnceAndNotWhileTimeStandsStill) {
    ASSERT_TRUE(runtime.time().SetTimeScale(0.0f));
    hold_->OnPointerDown(engine::PointerEventData{});
    // Three seconds of frames at time scale 0 leave the progress at 0, so the hold counts scaled
    // time.
    Frames(30, 0.1f);
    EXPECT_EQ(hold_->HoldProgress(), 0.0f);
    ASSERT_TRUE(runtime.time().SetTimeScale(1.0f));
    // Three seconds at normal speed cover the hold three times over, yet "held" appears once, as
    // the pointer has not been released.
    Frames(30, 0.1f);
    EXPECT_EQ(*recorder_.calls, (Calls{"held"}));
    engine::PointerEventData other;
    other.pointerId = 3;
    // A different pointer can start a hold although the first one was never lifted.
    hold_->OnPointerDown(other);
    EXPECT_TRUE(hold_->IsHolding());
    hold_->OnPointerExit(other);
    EXPECT_FALSE(hold_->IsHolding()) << "an exit of any pointer ends the hold";
}

} // namespace
} // namespace Ostrel
