/*
 * Runs tweens on the transforms of game objects inside a Runtime, to check them against the
 * frame's own order of updates, destruction and time scaling. The TweenRunner joins the two: once
 * it is built on a runtime, stepping that runtime advances its manager. Tests start tweens through
 * the transform shorthands, step whole frames and read the transforms back. Much of the checking
 * is about lifetime, since a tween can outlast the object that it writes to.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine::tween {
namespace {

constexpr float kFrame = 0.1f;

class TweenRuntimeTest : public ::testing::Test {
protected:
    TweenRuntimeTest() { runtime_.log().AddSink(log_); }

    Runtime runtime_;
    std::shared_ptr<RecordingLogSink> log_ = std::make_shared<RecordingLogSink>();
    // Declared after the runtime it refers to, so it is destroyed first, while the runtime still
    // exists.
    TweenRunner runner_{runtime_};
    TweenManager& tweens_ = runner_.manager();
};

// Runs a callback from its Update or LateUpdate.
class Hook : public Cloneable<Hook, Behaviour> {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void Update() override {
        // Calling an empty std::function throws, and tests leave these empty or clear them after
        // one use.
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate)
            onLateUpdate();
    }
};

TEST_F(TweenRuntimeTest, TheFrameDriverTicksTheTweensWithTheFrameDelta) {
    GameObject& ship = runtime_.CreateGameObject("Ship");
    // 10 units in 1 s is 1 unit in each frame of 0.1 s.
    LocalMove(tweens_, ship.transform(), {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    runtime_.Step(kFrame);
    EXPECT_NEAR(ship.transform().localPosition().x, 1.0f, 1e-5f);
    runtime_.Step(kFrame);
    EXPECT_NEAR(ship.transform().localPosition().x, 2.0f, 1e-5f);
}

TEST_F(TweenRuntimeTest, ATweenMadeInUpdateRunsThatFrameAndOneMadeInLateUpdateTheNext) {
    GameObject& host = runtime_.CreateGameObject("Host");
    Hook& hook = host.AddComponent<Hook>();
    float early = 0.0f;
    float late = 0.0f;
    hook.onUpdate = [&] {
        tweens_.To([&] { return early; }, [&](float v) { early = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
        // Cleared so that later frames make no second tween. Keep this last: the captures go with
        // the callback and may not be used afterwards.
        hook.onUpdate = nullptr;
    };
    hook.onLateUpdate = [&] {
        tweens_.To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
        hook.onLateUpdate = nullptr;
    };
    runtime_.Step(kFrame);
    EXPECT_NEAR(early, kFrame, 1e-5f); // advanced at this frame's tween point
    EXPECT_FLOAT_EQ(late, 0.0f);       // made after it: waits for the next frame
    runtime_.Step(kFrame);
    EXPECT_NEAR(early, 2.0f * kFrame, 1e-5f);
    EXPECT_NEAR(late, kFrame, 1e-5f);
}

TEST_F(TweenRuntimeTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    GameObject& window = runtime_.CreateGameObject("Window");
    GameObject& panel = runtime_.CreateGameObject("Panel");
    Scale(tweens_, window.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    Scale(tweens_, panel.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    // Asserted and not just expected, because the checks below mean nothing if the time scale did
    // not change.
    ASSERT_TRUE(runtime_.time().SetTimeScale(0.0f));
    runtime_.Step(0.25f);
    // The step still passes 0.25 s of unscaled time, a quarter of the way from 1 to 2. The panel's
    // scaled time stands still.
    EXPECT_NEAR(window.transform().localScale().x, 1.25f, 1e-5f);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
}

TEST_F(TweenRuntimeTest, DestroyingTheObjectKillsItsTweensWithoutCallingBack) {
    GameObject& enemy = runtime_.CreateGameObject("Enemy");
    int updates = 0;
    int kills = 0;
    int completes = 0;
    Tween tween = Move(tweens_, enemy.transform(), {0.0f, 5.0f, 0.0f}, 1.0f)
                      .OnUpdate([&] { ++updates; })
                      .OnKill([&] { ++kills; })
                      .OnComplete([&] { ++completes; });
    runtime_.Step(kFrame);
    EXPECT_EQ(updates, 1);
    runtime_.Destroy(enemy);
    runtime_.Step(kFrame); // destroyed at this frame's destroy point
    runtime_.Step(kFrame);
    EXPECT_FALSE(tween.IsActive());
    // The second update falls in the frame that destroys the object, because tweens advance before
    // the destroy point. The third frame adds none.
    EXPECT_EQ(updates, 2);
    // Destruction ends the tween without a kill callback, unlike a call to Kill, so no callback
    // runs for an object that is gone.
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens_.ActiveCount(), 0);
}

TEST_F(TweenRuntimeTest, ATweenOfAnObjectDestroyedAtOnceNeverTouchesItAgain) {
    GameObject& enemy = runtime_.CreateGameObject("Enemy");
    // Kept as a key for the Kill below; it is not dereferenced once the object is gone.
    const Transform* target = &enemy.transform();
    Tween tween = PunchScale(tweens_, enemy.transform(), glm::vec3(0.25f), 0.4f);
    runtime_.Step(kFrame);
    runtime_.DestroyImmediate(enemy); // its memory is gone now
    // Either call would normally write to the transform at once, so the tween has to find out that
    // its object is gone before it uses the setter.
    tween.Complete();
    tween.Restart();
    EXPECT_EQ(tweens_.Kill(target, true), 0);
    EXPECT_FALSE(tween.IsActive());
    runtime_.Step(kFrame);
    EXPECT_EQ(tweens_.ActiveCount(), 0);
}

TEST_F(TweenRuntimeTest, ASequenceGoesOnWhenOneOfItsObjectsIsDestroyed) {
    GameObject& a = runtime_.CreateGameObject("A");
    GameObject& b = runtime_.CreateGameObject("B");
    Sequence sequence = tweens_.CreateSequence();
    // Both children start at time 0 and run side by side, so one can vanish while the other is
    // half done.
    sequence.Insert(0.0f, LocalMoveAxis(tweens_, a.transform(), Axis::X, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Insert(0.0f, LocalMoveAxis(tweens_, b.transform(), Axis::X, 1.0f, 1.0f).SetEase(Ease::Linear));
    runtime_.Step(kFrame);
    runtime_.DestroyImmediate(a);
    runtime_.Step(kFrame);
    // Two frames at 0.1 each: losing the first child cost the sequence no time.
    EXPECT_NEAR(b.transform().localPosition().x, 0.2f, 1e-5f);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(TweenRuntimeTest, KillingByTransformStopsItsTweensOnly) {
    GameObject& view = runtime_.CreateGameObject("View");
    GameObject& other = runtime_.CreateGameObject("Other");
    PunchScale(tweens_, view.transform(), glm::vec3(0.25f), 0.4f);
    LocalMoveAxis(tweens_, view.transform(), Axis::Z, 0.75f, 0.25f).SetRelative();
    Scale(tweens_, other.transform(), 2.0f, 1.0f);
    runtime_.Step(kFrame);
    EXPECT_EQ(tweens_.Kill(&view.transform(), true), 2);
    // Completing a punch puts the scale back to where it started, while the relative move goes to
    // its end, 0 + 0.75.
    EXPECT_EQ(view.transform().localScale(), glm::vec3(1.0f));
    EXPECT_NEAR(view.transform().localPosition().z, 0.75f, 1e-5f);
    EXPECT_TRUE(tweens_.IsTweening(&other.transform()));
}

TEST_F(TweenRuntimeTest, MoveUsesTheWorldAndLocalMoveTheParentsSpace) {
    GameObject& parent = runtime_.CreateGameObject("Parent");
    GameObject& child = runtime_.CreateGameObject("Child");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    child.transform().SetParent(&parent.transform(), false);
    Move(tweens_, child.transform(), {12.0f, 0.0f, 0.0f}, 0.2f);
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);
    // The parent stands at 10, so the world target of 12 is 2 in the parent's space.
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-5f);
    LocalMove(tweens_, child.transform(), {0.0f, 3.0f, 0.0f}, 0.1f);
    runtime_.Step(kFrame);
    EXPECT_NEAR(child.transform().position().y, 3.0f, 1e-5f);
    // The local target has x = 0, which is the parent's 10 in the world.
    EXPECT_NEAR(child.transform().position().x, 10.0f, 1e-5f);
}

TEST_F(TweenRuntimeTest, RotationShorthandsTurnTheTransform) {
    GameObject& shape = runtime_.CreateGameObject("Shape");
    shape.transform().SetLocalEulerAngles({0.0f, 0.0f, 80.0f});
    LocalRotate(tweens_, shape.transform(), {0.0f, 0.0f, 0.0f}, 0.2f).SetEase(Ease::Linear);
    runtime_.Step(kFrame);
    // Half of the 0.2 s has passed, so 80 degrees are down to 40.
    EXPECT_NEAR(shape.transform().localEulerAngles().z, 40.0f, 1e-3f);
    // The first turn has one frame left when this one starts, so both run for a frame and this one
    // finishes last. 720 degrees is two whole turns, which ends at the orientation of 0.
    Rotate(tweens_, shape.transform(), {0.0f, 0.0f, 720.0f}, 0.2f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);
    EXPECT_NEAR(glm::length(shape.transform().localEulerAngles()), 0.0f, 1e-2f);
}

TEST_F(TweenRuntimeTest, JumpArrivesAtTheWorldPoint) {
    GameObject& projectile = runtime_.CreateGameObject("Projectile");
    Jump(tweens_, projectile.transform(), {4.0f, 0.0f, 0.0f}, 1.0f, 1, 0.2f).SetEase(Ease::Linear);
    runtime_.Step(kFrame);
    // Half way through the single hop: 1 * 4 * 0.5 * 0.5 = 1.
    EXPECT_NEAR(projectile.transform().position().y, 1.0f, 1e-5f);
    runtime_.Step(kFrame);
    EXPECT_EQ(projectile.transform().position(), glm::vec3(4.0f, 0.0f, 0.0f));
}

TEST_F(TweenRuntimeTest, ShakesDrawFromTheEnginesSeededRandomSource) {
    // Each call gets a whole runtime of its own, so nothing but the seed can make two results
    // differ.
    auto shakeWithSeed = [](std::uint64_t seed) {
        Runtime local;
        // Seeded before the runner and the shake exist, so that no number is drawn from an earlier
        // state.
        local.random().SetSeed(seed);
        TweenRunner localRunner(local);
        GameObject& label = local.CreateGameObject("Label");
        ShakeRotation(localRunner.manager(), label.transform(), 0.5f, glm::vec3(20.0f), 10, 90.0f, true);
        // One frame of a 0.5 s shake, so the label is read while it is still turned away from its
        // start.
        local.Step(kFrame);
        return label.transform().localEulerAngles();
    };
    EXPECT_EQ(shakeWithSeed(3), shakeWithSeed(3));
    EXPECT_NE(shakeWithSeed(3), shakeWithSeed(4));
}

TEST_F(TweenRuntimeTest, MisuseIsLoggedUnderTween) {
    GameObject& view = runtime_.CreateGameObject("View");
    Tween child = Scale(tweens_, view.transform(), 2.0f, 1.0f);
    Sequence sequence = tweens_.CreateSequence();
    sequence.Append(child);
    // Once appended, the child is run by the sequence, so killing it through its own handle is
    // misuse and has to leave a message in the log.
    child.Kill();
    EXPECT_TRUE(log_->ContainsFrom("Tween", "belongs to a sequence"));
}

} // namespace
} // namespace engine::tween
