/*
 * Exercises small widgets: random hints, a row of dots, a toggle handle, a punch on click, a
 * looping badge and an object hidden on tablets. The fixture owns a runtime, a tween runner on top
 * of it and a log sink. A widget gets its references and its tween manager or service first, is
 * then triggered by a call or a click, and is read after a chosen time has been simulated.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/Ui/Widgets/SimpleIpadDisabler.h"
#include "Sources/Features/Ui/Widgets/SmallWidgets.h"
#include "Tests/_OstrelCommon/Localization/LocalizationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.05f;

class SmallWidgetTest : public ::testing::Test {
protected:
    // The body runs after all the members are initialised, so the sink exists here although it is
    // declared last.
    SmallWidgetTest() { runtime_.log().AddSink(sink_); }
    void Run(float seconds) {
        // Rounded, not cut off: a quotient such as 0.35 / 0.05 may land just below 7 in floating
        // point, and truncating it would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            runtime_.Step(kFrame);
    }
    engine::Runtime runtime_;
    // Built from the runtime, so it has to stay declared after it.
    engine::tween::TweenRunner tweens_{runtime_};
    std::shared_ptr<engine::RecordingLogSink> sink_ = std::make_shared<engine::RecordingLogSink>();
};

TEST_F(SmallWidgetTest, AHintLabelShowsOneOfItsKeysAndNothingWithoutKeys) {
    Common::test::LocalizationFixture localization;
    engine::GameObject& object = runtime_.CreateGameObject("Hint");
    auto& label = object.AddComponent<engine::TextLabel>();
    auto& hint = object.AddComponent<RandomHintLabel>();
    label.SetText("unchanged");
    // Without keys, Init reports the lack and leaves the label's text as it was.
    hint.Init(localization.Service());
    EXPECT_EQ(label.text(), "unchanged");
    EXPECT_TRUE(sink_->ContainsFrom(RandomHintLabel::kLogSource, "no hint keys"));

    hint.hintLocalizationKeys = {"DUP", "LINES"};
    std::set<std::string> shown;
    // If both keys are equally likely, 40 draws miss one of them with a chance of 2 in 2^40, so
    // the test does not depend on luck.
    for (int i = 0; i < 40; ++i) {
        hint.SetRandom();
        shown.insert(label.text());
    }
    EXPECT_EQ(shown.size(), 2u) << "both keys come up, and only they";
    EXPECT_TRUE(shown.count("first") == 1) << "the localized text, not the key";
}

TEST_F(SmallWidgetTest, TheDotRowOnlyGrowsAndShowsTheFirstDots) {
    engine::GameObject& dotObject = runtime_.CreateGameObject("Dot");
    engine::GameObject& inside = runtime_.CreateGameObject("Inside");
    inside.transform().SetParent(&dotObject.transform(), false);
    auto& dot = dotObject.AddComponent<ElementDotWidget>();
    // The inner dot and the tween manager are set on the template before any dot is spawned;
    // nothing below sets them on the spawned ones.
    dot.insideDot = engine::Ref<engine::GameObject>(inside);
    dot.SetTweens(&tweens_.manager());
    dotObject.SetActive(false);
    auto& row = runtime_.CreateGameObject("Dots").AddComponent<ElementDotListWidget>();
    row.dotTemplate = engine::Ref<ElementDotWidget>(dot);

    row.SpawnDots(5);
    // Asking for fewer dots deletes none: five remain in the row, and the last two are switched
    // off.
    row.SpawnDots(3);
    ASSERT_EQ(row.dots().size(), 5u);
    int visible = 0;
    for (const auto& spawned : row.dots())
        visible += spawned.Get()->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(visible, 3);
    EXPECT_TRUE(row.dots()[2].Get()->gameObject().activeSelf());
    EXPECT_FALSE(row.dots()[3].Get()->gameObject().activeSelf());

    row.Set(1);
    // Gives the scale change time to finish before the end values are read.
    Run(0.5f);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::GameObject* insideDot = row.dots()[i].Get()->insideDot.Get();
        ASSERT_NE(insideDot, nullptr);
        // This also shows that each spawned dot refers to its own inner object. A shared one could
        // not have scale 1 for dot 1 and 0 for the others.
        EXPECT_NEAR(insideDot->transform().localScale().x, i == 1 ? 1.0f : 0.0f, 1e-4f) << "dot " << i;
    }
}

TEST_F(SmallWidgetTest, TheToggleHandleJumpsToTheMirroredPlace) {
    engine::GameObject& object = runtime_.CreateGameObject("Switch");
    object.AddComponent<engine::RectTransform>();
    auto& toggle = object.AddComponent<engine::Toggle>();
    engine::GameObject& handleObject = runtime_.CreateGameObject("Handle");
    auto& handle = handleObject.AddComponent<engine::RectTransform>();
    handle.SetAnchoredPosition({30.0f, 0.0f});
    // Switched off so that the toggle component wakes only after its handle is assigned; it reads
    // the handle's place at that moment.
    object.SetActive(false);
    auto& custom = object.AddComponent<CustomToggle>();
    custom.handlePosition = engine::Ref<engine::RectTransform>(handle);
    object.SetActive(true); // wakes: remembers (30, 0)
    // Going on and then off guarantees a change to off, whatever state the toggle began in. The
    // remembered x = 30 belongs to on, and off mirrors it to -30.
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(handle.anchoredPosition(), glm::vec2(-30.0f, 0.0f));
    toggle.SetIsOn(true);
    EXPECT_EQ(handle.anchoredPosition(), glm::vec2(30.0f, 0.0f));
}

TEST_F(SmallWidgetTest, ASecondClickRestartsThePunch) {
    engine::GameObject& target = runtime_.CreateGameObject("Chest");
    engine::GameObject& object = runtime_.CreateGameObject("ChestButton");
    object.AddComponent<engine::RectTransform>();
    auto& button = object.AddComponent<engine::Button>();
    auto& shake = object.AddComponent<ShakeTargetTransformOnClick>();
    shake.targetTransform = engine::Ref<engine::GameObject>(target);
    shake.Init(tweens_.manager());
    EXPECT_FALSE(shake.tweener().IsPlaying()) << "prepared paused";

    button.onClick().Emit();
    Run(0.5f);
    EXPECT_TRUE(shake.tweener().IsPlaying());
    EXPECT_NEAR(shake.tweener().Elapsed(), 0.5f, 1e-4f);
    button.onClick().Emit();
    Run(0.1f);
    // A click that was ignored would leave 0.5 + 0.1 = 0.6 here.
    EXPECT_NEAR(shake.tweener().Elapsed(), 0.1f, 1e-4f) << "from the start again";
    // 1.1 s after the restart the punch is over. It has to stay active all the same, because a
    // click restarts this tween instead of building a new one.
    Run(1.0f);
    EXPECT_FALSE(shake.tweener().IsPlaying());
    EXPECT_TRUE(shake.tweener().IsActive()) << "kept for the next click";
}

TEST_F(SmallWidgetTest, TheNotificationLoopsOnlyWhileShown) {
    engine::GameObject& object = runtime_.CreateGameObject("Badge");
    auto& rect = object.AddComponent<engine::RectTransform>();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& badge = object.AddComponent<AnimatedNotificationWidget>();
    badge.Init(tweens_.manager());
    // The pivot is moved to the bottom centre, so scaling keeps the lower edge in place.
    EXPECT_EQ(rect.pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(group.alpha, 0.0f) << "hidden without autoShow";
    EXPECT_FALSE(badge.sequence().IsPlaying());
    EXPECT_FLOAT_EQ(badge.sequence().Duration(), 2.2f);

    badge.Show();
    EXPECT_EQ(group.alpha, 1.0f);
    Run(0.35f);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f)) << "waits its initial delay";
    // 0.55 s after showing, the delay is over and the scale has begun to change.
    Run(0.2f);
    EXPECT_NE(object.transform().localScale(), glm::vec3(1.0f));
    // One whole duration past the moment when the scale was already changing, so a sequence that
    // ran only once would have ended.
    Run(2.2f);
    EXPECT_TRUE(badge.sequence().IsPlaying()) << "loops for ever";
    badge.Hide();
    EXPECT_FALSE(badge.sequence().IsPlaying());
}

TEST_F(SmallWidgetTest, TheTabletDisablerHidesItsObjectOnlyOnTabletModels) {
    struct Case {
        const char* model;
        bool active;
    };
    // The name has to begin with iPad in exactly this spelling, with or without a number after it.
    // Lower case, other models and an empty name leave the object active.
    for (const Case& c : {Case{"iPad8,1", false}, Case{"iPad", false}, Case{"iPhone14,2", true},
                          Case{"Headless", true}, Case{"", true}, Case{"ipad8,1", true}}) {
        engine::GameObject& object = runtime_.CreateGameObject("TabletOnly");
        object.AddComponent<SimpleIpadDisabler>().Init(c.model);
        // Rounds to a single frame, which is enough for the object to be switched off.
        Run(kFrame);
        EXPECT_EQ(object.activeSelf(), c.active) << c.model;
    }
}

} // namespace
} // namespace Ostrel
