// The enemy views as an enemy's object carries them: hit, attack, death,
// focus, rage, rope and dash, driven through the entity's events.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/TweenPath.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/Enemies/Processors/AddEnemyComponent.h"
#include "Sources/Features/Enemies/Views/EnemyViews.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

// One second is twenty frames, the measure for the animation lengths checked below.
constexpr float kFrame = 0.05f;

// Builds enemy objects by hand and drives their views through entity components. The tween base
// comes before the world so that it is destroyed after it.
class EnemyViewsTest : public ::testing::Test,
                       protected Testing::TweensOutliveTheEngine,
                       protected Testing::BridgeWorld {
protected:
    EnemyViewsTest() { runtime.log().AddSink(logSink_); }

    // Without a specialization this is an ordinary enemy, the case that the rage view must reject.
    std::shared_ptr<EnemyConfig> Kind(std::shared_ptr<SpecializationConfig> specialization = nullptr,
                                      int health = 20) {
        auto config = std::make_shared<EnemyConfig>();
        config->health = health;
        config->attackRange = 6.0f;
        config->specialization = std::move(specialization);
        return config;
    }

    // An enemy object: root with bridge and enemy processor, a body and a world interface.
    engine::GameObject& Enemy(const std::shared_ptr<EnemyConfig>& config) {
        // The body and interface pointers are overwritten on each call, so they refer to the enemy
        // made last.
        engine::GameObject& root = runtime.CreateGameObject("Enemy");
        body_ = &runtime.CreateGameObject("Body");
        ui_ = &runtime.CreateGameObject("Ui");
        body_->transform().SetParent(&root.transform());
        ui_->transform().SetParent(&root.transform());
        AddBridge(root);
        // The config is set right after the component is added, before the first Frame runs the
        // object.
        root.AddComponent<AddEnemyComponent>().config = config;
        return root;
    }

    // Every test runs a Frame before calling this, so that the bridge has an entity to return.
    GameEntity& EntityOf(engine::GameObject& root) {
        return *root.GetComponent<SceneObjectEntity>()->entity();
    }

    // Objects step first, then entity events reach the views, then tweens advance, so an animation
    // started by an event already moves in that frame. Calling events_.Execute() alone delivers
    // events without letting time pass.
    void Frame() {
        runtime.Step(kFrame);
        events_.Execute();
        tweens.Update(kFrame, kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    GameEventSystems events_{contexts};
    engine::GameObject* body_ = nullptr;
    engine::GameObject* ui_ = nullptr;
};

class EnemyAnimationTest : public EnemyViewsTest {
protected:
    // Must be called after Enemy, whose body and interface it wires into the view, and before the
    // first Frame.
    EnemyAnimationBehaviour& Animated(engine::GameObject& root) {
        auto& view = root.AddComponent<EnemyAnimationBehaviour>();
        view.view = body_;
        view.ui = ui_;
        view.deathParticle = &ui_->AddComponent<engine::ParticleSystem>();
        // Turned off so that a playing system can only mean the view started it.
        view.deathParticle->playOnAwake = false;
        // The view gets the manager the fixture advances, so its tweens can be counted and stepped
        // here.
        view.SetTweens(&tweens);
        return view;
    }
};

// The view compares each health value with the one before. From 20, the steps 15 and 4 are losses
// and squash the body. The rise to 18, and 18 or 20 given again, do not.
TEST_F(EnemyAnimationTest, ALossOfHealthSquashesTheBodyAndAHealOrAZeroHitDoesNot) {
    engine::GameObject& root = Enemy(Kind());
    Animated(root);
    Frame();
    GameEntity& enemy = EntityOf(root);
    EXPECT_FALSE(tweens.IsTweening(&body_->transform())) << "the first health seen is only recorded";

    struct Case {
        int health;
        bool squashed;
    };
    for (const Case& step :
         {Case{20, false}, Case{15, true}, Case{18, false}, Case{18, false}, Case{4, true}}) {
        // Finishes the tween of the step before, so whatever is running afterwards was started by
        // this step.
        tweens.Kill(&body_->transform(), true);
        enemy.ReplaceHealth(step.health);
        events_.Execute();
        EXPECT_EQ(tweens.IsTweening(&body_->transform()), step.squashed) << "health " << step.health;
    }
}

TEST_F(EnemyAnimationTest, ASecondHitRestartsTheSquashFromRest) {
    engine::GameObject& root = Enemy(Kind());
    Animated(root);
    Frame();
    GameEntity& enemy = EntityOf(root);
    enemy.ReplaceHealth(15);
    events_.Execute();
    Frames(2);
    EXPECT_NE(body_->transform().localScale(), glm::vec3(1.0f)) << "mid-squash";
    // Lands while the body is still deformed. A new punch that took this scale as its rest would
    // leave the body misshapen, which the final check for exactly 1 would show.
    enemy.ReplaceHealth(10);
    events_.Execute();
    EXPECT_EQ(tweens.ActiveCount(), 1) << "the first squash was completed, one runs";
    Frames(10);
    EXPECT_EQ(body_->transform().localScale(), glm::vec3(1.0f)) << "a punch ends where it began";
}

TEST_F(EnemyAnimationTest, EveryAttackLungesTheBodyForwardAndBack) {
    engine::GameObject& root = Enemy(Kind());
    Animated(root);
    Frame();
    GameEntity& enemy = EntityOf(root);
    // The second attack comes while the body is at the far end of the first lunge. It still peaks
    // at 0.75 and not at 1.5, so each lunge starts from the rest position.
    for (float stamp : {1.0f, 1.1f}) {
        enemy.ReplaceLastAttackTimestamp(stamp);
        events_.Execute();
        Frames(5); // a quarter of a second: the far end
        EXPECT_NEAR(body_->transform().localPosition().z, 0.75f, 1e-3f);
    }
    // The way back takes another quarter of a second, five frames, and the sixth leaves a margin.
    Frames(6);
    EXPECT_NEAR(body_->transform().localPosition().z, 0.0f, 1e-4f) << "back where it was";
}

// The parts vanish at once, but the root stays active for two seconds after the death: still on at
// 1.9 s, off at 2.1 s.
TEST_F(EnemyAnimationTest, DeathHidesBodyAndInterfacePlaysParticlesAndDeactivatesTwoSecondsLater) {
    engine::GameObject& root = Enemy(Kind());
    EnemyAnimationBehaviour& view = Animated(root);
    Frame();
    EntityOf(root).isDead(true);
    events_.Execute();
    EXPECT_FALSE(body_->activeSelf());
    EXPECT_FALSE(ui_->activeSelf());
    EXPECT_TRUE(view.deathParticle->isPlaying());
    Frames(38); // 1.9 s
    EXPECT_TRUE(root.activeSelf());
    Frames(4);
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(EnemyAnimationTest, APooledCopyShowsItsPartsAgainWhenItsNextEntityIsMade) {
    engine::GameObject& root = Enemy(Kind());
    Animated(root);
    Frame();
    EntityOf(root).isDead(true);
    events_.Execute();
    // The rest proves something only if the parts were really hidden first.
    ASSERT_FALSE(body_->activeSelf());
    // As the pool returns the object and hands it out again.
    auto* goe = root.GetComponent<SceneObjectEntity>();
    // Only the hook is called; the component itself lives on and is recycled below. It runs before
    // the object is switched off, and the recycle after it is switched on again.
    goe->OnDestroy();
    root.SetActive(false);
    root.SetActive(true);
    goe->OnRecycle();
    // The views hear of the new entity in this frame, and that is when the parts come back.
    Frame();
    EXPECT_TRUE(body_->activeSelf());
    EXPECT_TRUE(ui_->activeSelf());
}

TEST_F(EnemyViewsTest, TheOutlineShowsOnlyWhileTheEnemyIsTheFocusedTarget) {
    engine::GameObject& root = Enemy(Kind());
    auto& outline = root.AddComponent<EnemyTargetedBehaviour>();
    outline.outlineThickness = 0.3f;
    outline.spriteRenderer = &body_->AddComponent<engine::SpriteRenderer>();
    // A value other than zero, so that reading zero after the first frame proves the view cleared
    // it.
    outline.spriteRenderer->sharedMaterial().SetFloat("_Thickness", 0.7f);
    Frame();
    engine::SpriteRenderer& sprite = *outline.spriteRenderer;
    EXPECT_EQ(sprite.drawnMaterial().GetFloat("_Thickness"), 0.0f) << "shared material cleared at creation";

    GameEntity& enemy = EntityOf(root);
    enemy.isFocusedCombatTarget(true);
    events_.Execute();
    EXPECT_FLOAT_EQ(sprite.drawnMaterial().GetFloat("_Thickness"), 0.3f);
    // Focus must not touch the shared material, or every sprite using it would show the outline.
    EXPECT_EQ(sprite.sharedMaterial().GetFloat("_Thickness"), 0.0f) << "only this enemy's own material";
    enemy.isFocusedCombatTarget(false);
    events_.Execute();
    EXPECT_EQ(sprite.drawnMaterial().GetFloat("_Thickness"), 0.0f);
}

// Half of 100 health is the threshold: 60 leaves the view calm, exactly 50 starts the pulse, and
// 40 must not start a second one on top.
TEST_F(EnemyViewsTest, ABerserkerPulsesRedOnceItsHealthFallsToItsThreshold) {
    auto rage = std::make_shared<BerserkerConfig>();
    rage->healthPercentThreshold = 0.5f;
    engine::GameObject& root = Enemy(Kind(rage, 100));
    auto& view = root.AddComponent<BerserkerBehaviour>();
    view.view = &body_->AddComponent<engine::SpriteRenderer>();
    view.SetTweens(&tweens);
    Frame();
    GameEntity& enemy = EntityOf(root);

    enemy.ReplaceHealth(60);
    events_.Execute();
    EXPECT_FALSE(view.rageStarted());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    enemy.ReplaceHealth(50);
    events_.Execute();
    EXPECT_TRUE(view.rageStarted()) << "at exactly the threshold";
    enemy.ReplaceHealth(40);
    events_.Execute();
    EXPECT_EQ(tweens.ActiveCount(), 1) << "started once only";
    // Green falls to 0 after one second and is back at 1 after the next, so a full pulse lasts two
    // seconds. The tween still counted at the end shows that it repeats.
    Frames(20); // one second: fully red, then back
    EXPECT_NEAR(view.view->color.g, 0.0f, 1e-3f);
    Frames(20);
    EXPECT_NEAR(view.view->color.g, 1.0f, 1e-3f);
    EXPECT_EQ(tweens.ActiveCount(), 1) << "it loops for ever";
}

// With no berserker specialization there is no threshold to compare with, so even 1 health of 20
// starts nothing. Two health changes give a single warning.
TEST_F(EnemyViewsTest, ARageViewOnAnotherEnemySaysSoOnceAndStaysInert) {
    engine::GameObject& root = Enemy(Kind());
    auto& view = root.AddComponent<BerserkerBehaviour>();
    view.view = &body_->AddComponent<engine::SpriteRenderer>();
    view.SetTweens(&tweens);
    Frame();
    GameEntity& enemy = EntityOf(root);
    for (int health : {5, 1}) {
        enemy.ReplaceHealth(health);
        events_.Execute();
    }
    EXPECT_FALSE(view.rageStarted());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logSink_->ContainsFrom(BerserkerBehaviour::kLogSource, "not a berserker"));
}

// The rope is redrawn from the two positions while the entity has a ProjectileParent. Point 0 is
// the harpoon, point 1 the thrower, and the stake is moved to the thrower's end.
TEST_F(EnemyViewsTest, TheRopeRunsFromTheHarpoonToItsThrowerOnlyWhileItNamesOne) {
    engine::GameObject& harpoon = runtime.CreateGameObject("Harpoon");
    engine::GameObject& stake = runtime.CreateGameObject("Stake");
    engine::GameObject& thrower = runtime.CreateGameObject("Thrower");
    thrower.transform().SetPosition({-4, 0, 2});
    harpoon.transform().SetPosition({3, 0, 0});
    AddBridge(harpoon);
    auto& rope = harpoon.AddComponent<HarpoonBehaviour>();
    rope.lineRenderer = &harpoon.AddComponent<engine::LineRenderer>();
    rope.parentStake = &stake;
    Frame();
    engine::LineRenderer& line = *rope.lineRenderer;
    EXPECT_EQ(line.positionCount(), 0);

    GameEntity& entity = EntityOf(harpoon);
    entity.AddProjectileParent(engine::Ref<engine::Transform>(thrower, &thrower.transform()));
    Frame();
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(0), glm::vec3(3, 0, 0));
    EXPECT_EQ(line.GetPosition(1), glm::vec3(-4, 0, 2));
    EXPECT_EQ(stake.transform().position(), glm::vec3(-4, 0, 2));

    // Taking the component away must also clear the two points already set, otherwise the old rope
    // would stay on screen.
    entity.RemoveProjectileParent();
    Frame();
    EXPECT_EQ(line.positionCount(), 0) << "a despawned harpoon draws no rope";
}

// The waypoint is an offset: from (5, 0, 0) the path's (0, 0, -2) leads to (5, 0, -2). Read as a
// world position it would pull x to 0, which the last check rules out.
TEST_F(EnemyViewsTest, AKamikazeDashesAlongItsPathFromWhereItStandsWhenItArms) {
    engine::GameObject& root = Enemy(Kind(std::make_shared<KamikadzeConfig>()));
    root.transform().SetPosition({5, 0, 0});
    auto& path = root.AddComponent<engine::tween::TweenPath>();
    path.SetManager(&tweens);
    path.waypoints = {{0, 0, -2}};
    path.duration = 0.5f;
    auto& dash = root.AddComponent<KamikadzeBehaviour>();
    dash.path = &path;
    Frame();
    // A new attack timestamp is the signal that starts the dash.
    EntityOf(root).ReplaceLastAttackTimestamp(1.0f);
    events_.Execute();
    // The test never sets this itself, so it shows that the view made the path relative.
    EXPECT_TRUE(path.isRelative);
    EXPECT_TRUE(path.isPlaying());
    // Runs 0.6 s, a little more than the path's 0.5 s.
    Frames(12);
    EXPECT_NEAR(root.transform().position().z, -2.0f, 1e-3f);
    EXPECT_NEAR(root.transform().position().x, 5.0f, 1e-3f);
}

} // namespace
} // namespace Ostrel
