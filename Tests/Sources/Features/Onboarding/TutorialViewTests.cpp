/*
 * Checks how tutorial hints compose their text and how their views react to being shown, hidden or
 * covered by another window. The text tests call free functions with plain values, while the view
 * tests put real components on game objects and step frames by hand. Fades and delays run on the
 * time those frames add up to, so frame counts and expected timings must change together.
 */
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Engine/Ui/UiParticle.h"
#include "OnboardingWorld.h"
#include "Sources/Features/Onboarding/Tutorials/Views/ButtonLocalizeLabel.h"
#include "Sources/Features/Onboarding/Tutorials/Views/OnboardingDropParticles.h"
#include "Sources/Features/Onboarding/Tutorials/Views/TutorialViews.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Utils/Vfx/DropParticles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Ostrel::Testing {
namespace {

// An unknown code comes back with "#" in front, so a failed lookup stays visible in the composed
// label. The transparent std::less<> lets find take the string_view without building a string.
std::string Localize(std::string_view code) {
    static const std::map<std::string, std::string, std::less<>> kTexts = {
        {"PRESS", "Press"}, {"TO_JUMP", "{0} to jump"}, {"BRACES", "a {stray} brace {1}"}};
    const auto found = kTexts.find(code);
    return found != kTexts.end() ? found->second : "#" + std::string(code);
}

TEST(ButtonLocalizeLabelTest, JoinsCodesAndLiteralsAndPutsTheGlyphAtThePlaceholder) {
    struct Case {
        const char* code;
        const char* shown;
    };
    // In the first row PRESS gives "Press", the quoted literal a space and TO_JUMP "{0} to jump",
    // whose {0} then becomes the glyph. The second row keeps the comma and spaces inside its
    // quotes.
    const Case cases[] = {
        {R"(PRESS + " " + TO_JUMP)", "Press <sprite name=A> to jump"},
        {R"(" quoted, kept "+PRESS)", " quoted, kept Press"},
        {"BRACES", "a {stray} brace {1}"}, // only {0} is replaced; nothing throws
        {"MISSING", "#MISSING"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeButtonLabel(c.code, Localize, "<sprite name=A>"), c.shown) << c.code;
    EXPECT_EQ(ButtonLocalizeLabel::ButtonName(ButtonLocalizeLabel::Button::A), "A");
}

TEST(ButtonLocalizeLabelTest, RightToLeftTurnsOnlyLeftAlignmentsRight) {
    using engine::TextAlignment;
    EXPECT_EQ(RightToLeftAlignment(TextAlignment::TopLeft), TextAlignment::TopRight);
    EXPECT_EQ(RightToLeftAlignment(TextAlignment::Left), TextAlignment::Right);
    EXPECT_EQ(RightToLeftAlignment(TextAlignment::CaplineLeft), TextAlignment::CaplineRight);
    EXPECT_EQ(RightToLeftAlignment(TextAlignment::Center), TextAlignment::Center);
    EXPECT_EQ(RightToLeftAlignment(TextAlignment::Right), TextAlignment::Right);
}

TEST(TutorialLabelTest, ShownTwiceItRisesTwiceAndFallsBackOnlyToTheOrderBeforeTheSecondShow) {
    OnboardingWorld w;
    engine::GameObject& object = w.runtime.CreateGameObject("Label");
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(5);
    auto& label = object.AddComponent<TutorialLabel>();
    // The order goes 5, 6, 7. The second show remembers 6 as the order to return to, so the hide
    // gives 6 and not 5.
    label.OnShow();
    label.OnShow();
    EXPECT_EQ(canvas.sortingOrder(), 7);
    label.OnHide();
    EXPECT_EQ(canvas.sortingOrder(), 6);
}

TEST(TutorialVisibilityViewTest, FadesOutBehindItsWindowsAndBackInWhenNoneIsCurrent) {
    OnboardingWorld w;
    engine::GameObject& object = w.runtime.CreateGameObject("TutorialUi");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& view = object.AddComponent<TutorialVisibilityView>();
    auto shop = std::make_shared<SmartReference>();
    view.hidingWindows = {shop};
    view.Init(w.contexts, &w.tweens.manager());
    UiEntity& window = *w.contexts.ui().CreateEntity();
    window.AddSmartReference(shop);
    window.isCurrentWindow(true);
    w.Frames(1);
    w.Frames(19); // 0.32 s
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    window.isCurrentWindow(false);
    // At about 1/60 s a frame, 30 frames make 0.5 s and 10 more about 0.67 s, so the two checks
    // fall on either side of 0.6 s.
    w.Frames(30); // 0.5 s: still waiting out the delay, then fading
    EXPECT_LT(group.alpha, 1.0f);
    w.Frames(10); // past 0.6 s
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

// The hint waits its delay in real time, so it plays while the game clock
// stands still; hidden before the delay ends, it never bursts.
TEST(OnboardingDropParticlesTest, BurstsAfterItsDelayInRealTimeAndNotWhenHiddenBefore) {
    engine::Runtime runtime;
    engine::GameObject& hint = runtime.CreateGameObject("Hint");
    auto& view = hint.AddComponent<OnboardingDropParticles>();
    view.amount = 3;
    engine::GameObject& drops = runtime.CreateGameObject("Drops");
    drops.transform().SetParent(&hint.transform());
    drops.AddComponent<engine::UiParticle>();
    auto& system = drops.AddComponent<engine::ParticleSystem>();
    system.looping = false;
    system.emissionRate = 0.0f;
    system.startLifetime = 5.0f;
    drops.AddComponent<DropParticles>();
    drops.GetComponent<engine::UiParticle>()->RefreshParticles();
    ASSERT_TRUE(runtime.time().SetTimeScale(0.0f));
    const auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100.0f); ++i)
            runtime.Step(0.01f);
    };

    EXPECT_TRUE(view.IsEnabled());
    view.OnShow();
    run(1.0f);
    // One second shown and one hidden add up to more than the delay, so a wait that survived the
    // hide would have burst before the check.
    view.OnHide();
    run(1.0f);
    EXPECT_FALSE(system.isPlaying()) << "hidden before its delay";

    // The delay starts afresh here: had the earlier second counted, the burst would come within
    // the next 1.1 s. It is expected between 1.1 s and 1.3 s after this show.
    view.OnShow();
    run(1.1f);
    EXPECT_FALSE(system.isPlaying());
    run(0.2f);
    // One particle a cycle, three cycles: the drop particles' burst of three.
    EXPECT_TRUE(system.isPlaying());
    ASSERT_EQ(system.bursts.size(), 1u);
    EXPECT_EQ(system.bursts[0].cycleCount, 3);

    hint.SetActive(false);
    EXPECT_FALSE(view.IsEnabled());
}

} // namespace
} // namespace Ostrel::Testing
