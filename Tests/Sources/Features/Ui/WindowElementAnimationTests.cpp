/*
 * Checks the animations that move, scale or fade single window elements or the children of a list
 * when their window opens. Each test builds objects under a window, adds an animation wired to the
 * shared tween manager and a recording audio output, runs a frame so that the start pose is
 * applied, and then opens the window and steps time. The game's time scale is 0 throughout, so a
 * result that changes also proves that the tweens run on unscaled time. The recorded clips tell
 * how often an animation started.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowElementAnimations.h"
#include "Tests/Sources/Features/Audio/AudioRig.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kTolerance = 1e-3f;

class WindowElementAnimationTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    void SetUp() override {
        window_ = &AddWindow("Shop");
        // The shop opens while the game stands still.
        ASSERT_TRUE(runtime.time().SetTimeScale(0.0f));
    }
    // Lists are made without a canvas group because only their children are faded; the rows need
    // one, since Alpha reads it without a null check.
    engine::GameObject& AddChild(const std::string& name, engine::GameObject& parent, bool withGroup = true) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.transform().SetParent(&parent.transform());
        object.AddComponent<engine::RectTransform>();
        if (withGroup)
            object.AddComponent<engine::CanvasGroup>();
        return object;
    }
    template <typename T>
    T& AddAnimation(engine::GameObject& object) {
        // Returned after wiring but before any frame has run, so a test can still set delays,
        // offsets and durations before the start pose is applied.
        auto& animation = object.AddComponent<T>();
        animation.SetTweenManager(tweens.manager());
        animation.optionalSfx = engine::AssetRef<engine::AudioClip>(&whoosh_);
        animation.Init(contexts, audio_);
        return animation;
    }
    // Frames of 0.05 s until `seconds` have passed.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            Frame(0.05f);
    }
    static float Alpha(const engine::GameObject& object) {
        return object.GetComponent<engine::CanvasGroup>()->alpha;
    }

    Window* window_ = nullptr;
    // Must stay above the two references below, which bind to its contents; members are
    // initialised in the order they are declared.
    Testing::AudioRig rig_{runtime, &tweens.manager()};
    engine::RecordingAudioOutput& output_ = *rig_.output;
    AudioService& audio_ = rig_.audio;
    engine::AudioClip whoosh_;
};

TEST_F(WindowElementAnimationTest, ChildrenFadeInTurnSkippingInactiveOnesWithOneSoundEach) {
    engine::GameObject& list = AddChild("List", window_->gameObject(), false);
    std::vector<engine::GameObject*> rows;
    rows.reserve(5);
    for (int i = 0; i < 5; ++i)
        rows.push_back(&AddChild("Row" + std::to_string(i), list));
    rows[1]->SetActive(false);
    // 0.7 is neither the start nor the end value of a fade, so any touch by the animation would
    // show.
    rows[1]->GetComponent<engine::CanvasGroup>()->alpha = 0.7f;
    auto& fade = AddAnimation<FadeWindowChildrenElementAnimation>(list);
    fade.globalDelay = 0.2f;
    fade.delay = 0.1f;
    fade.duration = 0.5f;
    fade.ease = engine::tween::Ease::Linear;
    Frame();

    window_->Open();
    Frame(0.05f);
    EXPECT_EQ(Alpha(*rows[0]), 0.0f) << "every animated child starts transparent";
    EXPECT_EQ(Alpha(*rows[4]), 0.0f);
    // Active children 0, 2, 3, 4 start at 0.2, 0.3, 0.4 and 0.5 s.
    Seconds(0.25f);
    // Six frames, about 0.3 s, have run since the request: row 0 began at 0.2, while row 2 is only
    // now due and still transparent.
    EXPECT_GT(Alpha(*rows[0]), 0.0f);
    EXPECT_EQ(Alpha(*rows[2]), 0.0f) << "the second active child waits one delay more";
    EXPECT_EQ(output_.played().size(), 1U) << "a sound as each child starts";
    Seconds(0.3f);
    // About 0.6 s in, the last active row, due at 0.5, has started too, which makes four sounds
    // for four active rows.
    EXPECT_GT(Alpha(*rows[4]), 0.0f);
    EXPECT_EQ(output_.played().size(), 4U);
    // The last fade runs from 0.5 to 1.0 s, and this brings the total to about 1.1 s.
    Seconds(0.5f);
    for (int i : {0, 2, 3, 4})
        EXPECT_NEAR(Alpha(*rows[static_cast<std::size_t>(i)]), 1.0f, kTolerance) << "row " << i;
    EXPECT_EQ(Alpha(*rows[1]), 0.7f) << "an inactive child is left alone";
    EXPECT_EQ(output_.played().size(), 4U);
    EXPECT_EQ(output_.played().front().clip, &whoosh_);
}

TEST_F(WindowElementAnimationTest, SingleElementsStartInTheirFromPoseAndPlayOnEveryOpening) {
    engine::GameObject& title = AddChild("Title", window_->gameObject());
    auto& rect = *title.GetComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({10.0f, 20.0f});
    auto& move = AddAnimation<LocalMoveWindowElementAnimation>(title);
    // An offset from the rest position, not a position: 20 - 100 puts y at -80 while x stays at
    // 10.
    move.from = {0.0f, -100.0f};
    move.duration = 0.5f;
    engine::GameObject& badge = AddChild("Badge", window_->gameObject());
    auto& scale = AddAnimation<ScaleWindowElementAnimation>(badge);
    // Unlike the move's offset, this is the start scale itself.
    scale.from = 0.25f;
    Frame();
    EXPECT_NEAR(rect.anchoredPosition().y, -80.0f, kTolerance) << "put at the offset when built";
    EXPECT_NEAR(badge.transform().localScale().x, 0.25f, kTolerance);

    window_->Open();
    Seconds(0.6f);
    EXPECT_NEAR(rect.anchoredPosition().x, 10.0f, kTolerance);
    EXPECT_NEAR(rect.anchoredPosition().y, 20.0f, kTolerance) << "at rest, also at time scale 0";
    EXPECT_NEAR(badge.transform().localScale().x, 1.0f, kTolerance);
    // One sound for the title and one for the badge; the second opening adds two more, and the
    // close adds none.
    EXPECT_EQ(output_.played().size(), 2U);

    window_->Close();
    Seconds(0.1f);
    window_->Open();
    Frame(0.05f);
    EXPECT_LT(rect.anchoredPosition().y, 0.0f) << "a second opening plays again from the offset";
    Seconds(0.6f);
    EXPECT_NEAR(rect.anchoredPosition().y, 20.0f, kTolerance);
    EXPECT_EQ(output_.played().size(), 4U);
}

TEST_F(WindowElementAnimationTest, ReplayingChildrenMidMoveEndsThemAtTheirRestPoses) {
    engine::GameObject& list = AddChild("List", window_->gameObject(), false);
    engine::GameObject& row = AddChild("Row", list);
    auto& rect = *row.GetComponent<engine::RectTransform>();
    // The rest pose that both plays must end at. It is set before the first frame, because that
    // frame already shifts the row by the offset.
    rect.SetAnchoredPosition({0.0f, 50.0f});
    auto& move = AddAnimation<LocalMoveWindowChildrenElementAnimation>(list);
    move.from = {300.0f, 0.0f};
    move.duration = 0.5f;
    move.ease = engine::tween::Ease::Linear;
    Frame();

    window_->Open();
    Seconds(0.2f);
    // Guards the test itself: with a linear move of 300 over 0.5 s the row is still far from x = 0
    // here. Had it arrived already, the replay would prove nothing about interrupted moves.
    ASSERT_GT(rect.anchoredPosition().x, 1.0f) << "caught mid-move";
    // The replay has to reuse the rest pose kept from the start. Taking the current position as
    // the new rest would leave x well away from 0.
    move.ForcePlay();
    Seconds(0.6f);
    EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, kTolerance)
        << "back at rest, not where the replay caught it";
    EXPECT_NEAR(rect.anchoredPosition().y, 50.0f, kTolerance);
}

TEST_F(WindowElementAnimationTest, OutsideAWindowOnlyForcedPlaysRunAndARemovedAnimationIsNeverCalled) {
    engine::GameObject& loose = runtime.CreateGameObject("Loose");
    loose.AddComponent<engine::RectTransform>();
    auto& group = loose.AddComponent<engine::CanvasGroup>();
    auto& fade = AddAnimation<FadeWindowElementAnimation>(loose);
    fade.duration = 0.2f;
    Frame();
    // The start pose is applied even though no window is above the object, so it stays transparent
    // until something plays it.
    EXPECT_EQ(group.alpha, 0.0f);
    window_->Open();
    Seconds(0.3f);
    EXPECT_EQ(group.alpha, 0.0f) << "no window opens it";
    fade.ForcePlay();
    Seconds(0.3f);
    EXPECT_NEAR(group.alpha, 1.0f, kTolerance);

    engine::GameObject& list = AddChild("List", window_->gameObject(), false);
    engine::GameObject& row = AddChild("Row", list);
    auto& children = AddAnimation<FadeWindowChildrenElementAnimation>(list);
    // Long enough for the animation to be removed at about 0.05 s, while the child's start, and
    // with it the sound, is still pending.
    children.globalDelay = 0.3f;
    Frame();
    window_->Close();
    Seconds(0.1f);
    // Drops the sounds of the earlier plays, so the empty check below covers only the reopening.
    output_.Clear();
    window_->Open();
    Frame(0.05f);
    // Removes only the component; the list, the row and the tween already under way stay.
    runtime.Destroy(children);
    Seconds(0.9f);
    EXPECT_TRUE(output_.played().empty()) << "a tween that outlives its animation plays no sound for it";
    EXPECT_NEAR(Alpha(row), 1.0f, kTolerance) << "the child's fade still ends";
    window_->Close();
    Seconds(0.1f);
    // A call to the removed animation would start the fade again from 0, so an alpha still at 1
    // shows that there was none.
    window_->Open();
    Seconds(0.1f);
    EXPECT_NEAR(Alpha(row), 1.0f, kTolerance) << "the removed animation is not called again";
}

} // namespace
} // namespace Ostrel
