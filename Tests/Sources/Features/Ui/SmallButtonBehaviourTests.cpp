/*
 * Tests components attached to a button: one opens a link on submit, one submits when its button
 * is selected, and one plays a tween on clicks. Submits and selections are set on the wrapper or
 * its entity and checked after a fixed step. Clicks go straight to the toolkit button and take
 * effect within the call.
 */
#include "Engine/Core/Log.h"
#include "Engine/Device/UrlOpener.h"
#include "Engine/Tween/TweenAnimation.h"
#include "Engine/Ui/Button.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Buttons/Views/PlayTweenOnButtonClick.h"
#include "Sources/Features/Ui/Buttons/Views/SmallButtonBehaviours.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel {
namespace {

class SmallButtonBehaviourTest : public ::testing::Test, protected Testing::UiWorld {};

TEST_F(SmallButtonBehaviourTest, AnOpenUrlButtonOpensWebLinksOnlyAndOnlyOnSubmit) {
    engine::Log log;
    // Records the links passed to it, so the test can count them and compare the last one. It is
    // shared by all the cases, which is why each compares with the count taken before it.
    engine::RecordingUrlOpener opener(log);
    struct Case {
        std::string url;
        bool opened;
    };
    // Only http and https pass. Another scheme, a space inside the link or an empty text opens
    // nothing, even after a submit.
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org/terms?lang=en", true},
        {"file:///etc/passwd", false},         {"https://example.org/a b", false},
        {"javascript:alert(1)", false},        {"", false},
    };
    for (const Case& c : cases) {
        engine::GameObject& object = AddElement("Link");
        auto& button = object.AddComponent<ButtonWrapper>();
        auto& link = object.AddComponent<OpenUrlButton>();
        link.url = c.url;
        link.Init(opener);
        runtime.Step(kFrame);
        const std::size_t before = opener.opened().size();
        FixedStep();
        EXPECT_EQ(opener.opened().size(), before) << "nothing opens before a submit";
        button.ForceSubmit();
        FixedStep();
        EXPECT_EQ(opener.opened().size(), before + (c.opened ? 1u : 0u)) << c.url;
        // Checked only when something was opened; otherwise the last entry belongs to an earlier
        // case.
        if (c.opened) {
            EXPECT_EQ(opener.opened().back(), c.url);
        }
        // Removes the button before the next case, so that a later step involves only one link.
        runtime.DestroyImmediate(object);
    }
}

TEST_F(SmallButtonBehaviourTest, ASelectedAutoSubmitButtonSubmitsInTheSameStep) {
    engine::GameObject& object = AddElement("Auto");
    auto& button = object.AddComponent<ButtonWrapper>();
    object.AddComponent<AutoSubmitOnSelection>();
    object.AddComponent<DefaultSelection>();
    struct Counter {
        int runs = 0;
        void Run() { ++runs; }
    } counter;
    button.onSubmit.Add(ActionWrapper::Action(&counter, &Counter::Run));
    runtime.Step(kFrame);
    UiEntity* entity = EntityOf(object);
    EXPECT_TRUE(entity->isDefaultSelection());
    // Set by hand, in place of a selection by the user. One fixed step must then carry it through
    // to the submit and the handler.
    entity->isSelectedButton(true);
    FixedStep();
    EXPECT_EQ(counter.runs, 1);
    // Nothing here takes the selection away, so a second step shows that it is not submitted
    // again.
    FixedStep();
    EXPECT_EQ(counter.runs, 1) << "a selection submits once";
}

TEST_F(SmallButtonBehaviourTest, ATweenOnAButtonPlaysAtStartAndRestartsOnEveryClickWhateverTheWrapperSays) {
    engine::GameObject& object = AddElement("Bounce");
    auto& rect = *object.GetComponent<engine::RectTransform>();
    auto& toolkitButton = object.AddComponent<engine::Button>();
    auto& wrapper = object.AddComponent<ButtonWrapper>();
    auto& tween = object.AddComponent<engine::tween::TweenAnimation>();
    tween.SetManager(&tweens.manager());
    tween.animationType = engine::tween::TweenAnimation::Kind::AnchorPos;
    tween.endValue = {100, 0, 0, 0};
    tween.ease = engine::tween::Ease::Linear;
    // With autoPlay off, the player component is the only thing left that starts the tween.
    tween.autoPlay = false;
    auto& player = object.AddComponent<PlayTweenOnButtonClick>();
    player.animation = tween;
    // The player listens to the toolkit button, so disabling the wrapper must not stop the
    // restarts.
    wrapper.Interactable(false);

    // The linear tween covers 100 units in one second, so half a second gives 50. A frame is 2
    // units, and the tolerance of 1 is half of that.
    Frames(25); // 0.5 s
    EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1.0f) << "played when the object started";
    toolkitButton.OnPointerClick(engine::PointerEventData{});
    EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 1e-3f) << "a click restarts it at once";
    Frames(25);
    EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1.0f);
    // 0.5 s have run since the click, and 40 frames add 0.8 s, so the tween has finished before
    // the next click.
    Frames(40);
    toolkitButton.OnPointerClick(engine::PointerEventData{});
    EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 1e-3f) << "a finished tween plays again";

    runtime.Destroy(player);
    // 1.2 s let the removal happen and the last restart reach its end. A click that still
    // restarted the tween would bring x back to 0 instead of leaving it at 100.
    Frames(60);
    toolkitButton.OnPointerClick(engine::PointerEventData{});
    EXPECT_NEAR(rect.anchoredPosition().x, 100.0f, 1e-3f) << "a removed player restarts nothing";
}

} // namespace
} // namespace Ostrel
