/*
 * Checks two canvas group animations that are objects apart from the groups they move. The fade
 * takes its start and end from its own direction and needs no preparation. The bouncy one must be
 * initialised for each group, remembers that group's look and returns to it, and logs an error
 * when asked to animate a group it does not know. The fixture records the log so that tests can
 * look for these reports.
 */
#include "Sources/Features/Ui/Widgets/CanvasGroupAnimations.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class CanvasGroupAnimationTest : public ::testing::Test {
protected:
    // The sink is created by its member initialiser, so it already exists when the constructor
    // body adds it.
    CanvasGroupAnimationTest() { world_.runtime.log().AddSink(log_); }

    engine::CanvasGroup& MakeGroup(const char* name, float alpha) {
        engine::GameObject& object = world_.runtime.CreateGameObject(name);
        auto& group = object.AddComponent<engine::CanvasGroup>();
        group.alpha = alpha;
        return group;
    }
    engine::tween::TweenManager& Tweens() { return world_.tweens.manager(); }

    Testing::UiWorld world_;
    std::shared_ptr<engine::RecordingLogSink> log_ = std::make_shared<engine::RecordingLogSink>();
};

TEST_F(CanvasGroupAnimationTest, AFadeRunsOnRealTimeFromItsStartValue) {
    struct Case {
        bool isIn;
        float startAlpha;
        float afterHalf;
        float atEnd;
    };
    // The group's own alpha is overridden: a fade in from 0.7 still reads 0.5 at half time because
    // it starts at 0, and a fade out from 0.2 reads 0.5 because it starts at 1.
    const Case cases[] = {{true, 0.7f, 0.5f, 1.0f}, {true, 0.0f, 0.5f, 1.0f}, {false, 0.2f, 0.5f, 0.0f}};
    world_.runtime.time().SetTimeScale(0.0f);
    for (const Case& c : cases) {
        CanvasGroupFadeAnimation fade;
        fade.duration = 0.2f;
        fade.isIn = c.isIn;
        engine::CanvasGroup& group = MakeGroup("Group", c.startAlpha);
        fade.Animate(Tweens(), group);
        // Five frames are half of the 0.2 s; the six that follow go one frame past the end.
        world_.Frames(5);
        EXPECT_NEAR(group.alpha, c.afterHalf, 1e-4f) << c.isIn << " " << c.startAlpha;
        world_.Frames(6);
        EXPECT_FLOAT_EQ(group.alpha, c.atEnd) << c.isIn << " " << c.startAlpha;
    }
}

TEST_F(CanvasGroupAnimationTest, OneBouncyAssetServesManyGroupsEachBackToItsOwnLook) {
    CanvasGroupBouncyAnimation bounce;
    engine::CanvasGroup& first = MakeGroup("First", 1.0f);
    engine::CanvasGroup& second = MakeGroup("Second", 0.6f);
    // A scale and an alpha unlike those of the first group show that values are kept per group and
    // not shared by the asset.
    second.transform().SetLocalScale(glm::vec3(2.0f));
    bounce.Initialize(Tweens(), first);
    bounce.Initialize(Tweens(), second);
    world_.runtime.time().SetTimeScale(0.0f);
    // The second round shows that the animation can be played again without another Initialize and
    // does not drift from the resting values.
    for (int round = 0; round < 2; ++round) {
        bounce.Animate(Tweens(), first);
        bounce.Animate(Tweens(), second);
        world_.Frame();
        EXPECT_LT(first.alpha, 1.0f) << round;
        world_.Frames(40);
        EXPECT_FLOAT_EQ(first.alpha, 1.0f) << round;
        EXPECT_FLOAT_EQ(second.alpha, 0.6f) << round;
        EXPECT_NEAR(first.transform().localScale().x, 1.0f, 1e-4f) << round;
        EXPECT_NEAR(second.transform().localScale().x, 2.0f, 1e-4f) << round;
    }
    EXPECT_FALSE(log_->Contains("", engine::LogLevel::Error));
}

TEST_F(CanvasGroupAnimationTest, ABouncyAnimationOfAGroupNeverInitialisedIsReportedAndPlaysNothing) {
    CanvasGroupBouncyAnimation bounce;
    engine::CanvasGroup& group = MakeGroup("Stranger", 1.0f);
    // Without Initialize there is no resting look to return to, so the group must be left at alpha
    // 1 and scale 1.
    bounce.Animate(Tweens(), group);
    world_.Frames(3);
    EXPECT_TRUE(
        log_->ContainsFrom(CanvasGroupBouncyAnimation::kLogSource, "'Stranger' was never initialised"));
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(group.transform().localScale().x, 1.0f);
}

TEST_F(CanvasGroupAnimationTest, AGroupDestroyedAfterItsSetUpIsReportedInsteadOfAnimated) {
    CanvasGroupBouncyAnimation bounce;
    engine::CanvasGroup& group = MakeGroup("Gone", 1.0f);
    bounce.Initialize(Tweens(), group);
    // What was stored for this group must not be applied to the next one created, even if that one
    // takes over its place in memory.
    world_.runtime.DestroyImmediate(group.gameObject());
    world_.Frame();
    engine::CanvasGroup& other = MakeGroup("Other", 1.0f);
    bounce.Animate(Tweens(), other);
    EXPECT_TRUE(log_->ContainsFrom(CanvasGroupBouncyAnimation::kLogSource, "'Other' was never initialised"));
}

} // namespace
} // namespace Ostrel
