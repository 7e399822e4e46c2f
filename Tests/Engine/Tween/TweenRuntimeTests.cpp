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
    TweenRuntimeTest() { runtime.log().AddSink(log); }

    Runtime runtime;
    std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
    TweenRunner runner{runtime};
    TweenManager& tweens = runner.manager();
};

// Runs a callback from its Update or LateUpdate.
class Hook : public Cloneable<Hook, Behaviour> {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate)
            onLateUpdate();
    }
};

TEST_F(TweenRuntimeTest, TheFrameDriverTicksTheTweensWithTheFrameDelta) {
    GameObject& ship = runtime.CreateGameObject("Ship");
    LocalMove(tweens, ship.transform(), {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    runtime.Step(kFrame);
    EXPECT_NEAR(ship.transform().localPosition().x, 1.0f, 1e-5f);
    runtime.Step(kFrame);
    EXPECT_NEAR(ship.transform().localPosition().x, 2.0f, 1e-5f);
}

TEST_F(TweenRuntimeTest, ATweenMadeInUpdateRunsThatFrameAndOneMadeInLateUpdateTheNext) {
    GameObject& host = runtime.CreateGameObject("Host");
    Hook& hook = host.AddComponent<Hook>();
    float early = 0.0f;
    float late = 0.0f;
    hook.onUpdate = [&] {
        tweens.To([&] { return early; }, [&](float v) { early = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
        hook.onUpdate = nullptr;
    };
    hook.onLateUpdate = [&] {
        tweens.To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
        hook.onLateUpdate = nullptr;
    };
    runtime.Step(kFrame);
    EXPECT_NEAR(early, kFrame, 1e-5f); // advanced at this frame's tween point
    EXPECT_FLOAT_EQ(late, 0.0f);       // made after it: waits for the next frame
    runtime.Step(kFrame);
    EXPECT_NEAR(early, 2.0f * kFrame, 1e-5f);
    EXPECT_NEAR(late, kFrame, 1e-5f);
}

TEST_F(TweenRuntimeTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    GameObject& window = runtime.CreateGameObject("Window");
    GameObject& panel = runtime.CreateGameObject("Panel");
    Scale(tweens, window.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    Scale(tweens, panel.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    ASSERT_TRUE(runtime.time().SetTimeScale(0.0f));
    runtime.Step(0.25f);
    EXPECT_NEAR(window.transform().localScale().x, 1.25f, 1e-5f);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
}

TEST_F(TweenRuntimeTest, DestroyingTheObjectKillsItsTweensWithoutCallingBack) {
    GameObject& enemy = runtime.CreateGameObject("Enemy");
    int updates = 0;
    int kills = 0;
    int completes = 0;
    Tween tween = Move(tweens, enemy.transform(), {0.0f, 5.0f, 0.0f}, 1.0f)
                      .OnUpdate([&] { ++updates; })
                      .OnKill([&] { ++kills; })
                      .OnComplete([&] { ++completes; });
    runtime.Step(kFrame);
    EXPECT_EQ(updates, 1);
    runtime.Destroy(enemy);
    runtime.Step(kFrame); // destroyed at this frame's destroy point
    runtime.Step(kFrame);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenRuntimeTest, ATweenOfAnObjectDestroyedAtOnceNeverTouchesItAgain) {
    GameObject& enemy = runtime.CreateGameObject("Enemy");
    const Transform* target = &enemy.transform();
    Tween tween = PunchScale(tweens, enemy.transform(), glm::vec3(0.25f), 0.4f);
    runtime.Step(kFrame);
    runtime.DestroyImmediate(enemy); // its memory is gone now
    tween.Complete();
    tween.Restart();
    EXPECT_EQ(tweens.Kill(target, true), 0);
    EXPECT_FALSE(tween.IsActive());
    runtime.Step(kFrame);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenRuntimeTest, ASequenceGoesOnWhenOneOfItsObjectsIsDestroyed) {
    GameObject& a = runtime.CreateGameObject("A");
    GameObject& b = runtime.CreateGameObject("B");
    Sequence sequence = tweens.CreateSequence();
    sequence.Insert(0.0f, LocalMoveAxis(tweens, a.transform(), Axis::X, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Insert(0.0f, LocalMoveAxis(tweens, b.transform(), Axis::X, 1.0f, 1.0f).SetEase(Ease::Linear));
    runtime.Step(kFrame);
    runtime.DestroyImmediate(a);
    runtime.Step(kFrame);
    EXPECT_NEAR(b.transform().localPosition().x, 0.2f, 1e-5f);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(TweenRuntimeTest, KillingByTransformStopsItsTweensOnly) {
    GameObject& view = runtime.CreateGameObject("View");
    GameObject& other = runtime.CreateGameObject("Other");
    PunchScale(tweens, view.transform(), glm::vec3(0.25f), 0.4f);
    LocalMoveAxis(tweens, view.transform(), Axis::Z, 0.75f, 0.25f).SetRelative();
    Scale(tweens, other.transform(), 2.0f, 1.0f);
    runtime.Step(kFrame);
    EXPECT_EQ(tweens.Kill(&view.transform(), true), 2);
    EXPECT_EQ(view.transform().localScale(), glm::vec3(1.0f));
    EXPECT_NEAR(view.transform().localPosition().z, 0.75f, 1e-5f);
    EXPECT_TRUE(tweens.IsTweening(&other.transform()));
}

TEST_F(TweenRuntimeTest, MoveUsesTheWorldAndLocalMoveTheParentsSpace) {
    GameObject& parent = runtime.CreateGameObject("Parent");
    GameObject& child = runtime.CreateGameObject("Child");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    child.transform().SetParent(&parent.transform(), false);
    Move(tweens, child.transform(), {12.0f, 0.0f, 0.0f}, 0.2f);
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-5f);
    LocalMove(tweens, child.transform(), {0.0f, 3.0f, 0.0f}, 0.1f);
    runtime.Step(kFrame);
    EXPECT_NEAR(child.transform().position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().x, 10.0f, 1e-5f);
}

TEST_F(TweenRuntimeTest, RotationShorthandsTurnTheTransform) {
    GameObject& shape = runtime.CreateGameObject("Shape");
    shape.transform().SetLocalEulerAngles({0.0f, 0.0f, 80.0f});
    LocalRotate(tweens, shape.transform(), {0.0f, 0.0f, 0.0f}, 0.2f).SetEase(Ease::Linear);
    runtime.Step(kFrame);
    EXPECT_NEAR(shape.transform().localEulerAngles().z, 40.0f, 1e-3f);
    Rotate(tweens, shape.transform(), {0.0f, 0.0f, 720.0f}, 0.2f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_NEAR(glm::length(shape.transform().localEulerAngles()), 0.0f, 1e-2f);
}

TEST_F(TweenRuntimeTest, JumpArrivesAtTheWorldPoint) {
    GameObject& projectile = runtime.CreateGameObject("Projectile");
    Jump(tweens, projectile.transform(), {4.0f, 0.0f, 0.0f}, 1.0f, 1, 0.2f).SetEase(Ease::Linear);
    runtime.Step(kFrame);
    EXPECT_NEAR(projectile.transform().position().y, 1.0f, 1e-5f);
    runtime.Step(kFrame);
    EXPECT_EQ(projectile.transform().position(), glm::vec3(4.0f, 0.0f, 0.0f));
}

TEST_F(TweenRuntimeTest, ShakesDrawFromTheEnginesSeededRandomSource) {
    auto shakeWithSeed = [](std::uint64_t seed) {
        Runtime local;
        local.random().SetSeed(seed);
        TweenRunner localRunner(local);
        GameObject& label = local.CreateGameObject("Label");
        ShakeRotation(localRunner.manager(), label.transform(), 0.5f, glm::vec3(20.0f), 10, 90.0f, true);
        local.Step(kFrame);
        return label.transform().localEulerAngles();
    };
    EXPECT_EQ(shakeWithSeed(3), shakeWithSeed(3));
    EXPECT_NE(shakeWithSeed(3), shakeWithSeed(4));
}

TEST_F(TweenRuntimeTest, MisuseIsLoggedUnderTween) {
    GameObject& view = runtime.CreateGameObject("View");
    Tween child = Scale(tweens, view.transform(), 2.0f, 1.0f);
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(child);
    child.Kill();
    EXPECT_TRUE(log->ContainsFrom("Tween", "belongs to a sequence"));
}

} // namespace
} // namespace engine::tween
