/*
 * Checks the tween kinds that do more than run straight from one value to another: punches,
 * shakes, jumps, paths and rotations. A test hands the manager a getter and a setter over a plain
 * variable, advances time in fixed steps and compares the variable with a figure worked out by
 * hand. Where the ease is linear, progress is simply elapsed time over duration, which is what the
 * worked figures rest on. GoogleTest builds a new fixture for each test, so no position, rotation
 * or running tween carries over.
 */
#include "Tests/Engine/Tween/TweenTestSupport.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace engine::tween {
namespace {

class SpecialTweenTest : public ::testing::Test, public testing::TweenFixture {
protected:
    glm::vec3 position_{0.0f};
    // Getter and setter capture `this`, so a tween built from them works on position_ of this one
    // fixture object.
    Getter<glm::vec3> get_ = [this] { return position_; };
    Setter<glm::vec3> set_ = [this](glm::vec3 v) { position_ = v; };
};

TEST_F(SpecialTweenTest, PunchSwingsOutAndEndsExactlyWhereItStarted) {
    position_ = glm::vec3(1.0f);
    manager.Punch(get_, set_, glm::vec3(0.25f), 0.4f, 10, 1.0f).SetEase(Ease::Linear);
    // Both extremes begin at the resting value, so they record nothing but movement away from it.
    float highest = 1.0f;
    float lowest = 1.0f;
    for (int i = 0; i < 40; ++i) {
        Step(0.01f);
        highest = std::max(highest, position_.x);
        lowest = std::min(lowest, position_.x);
    }
    // The end is compared exactly, not nearly: a punch that left a rounding error behind would let
    // an object drift a little with each further punch.
    EXPECT_EQ(position_, glm::vec3(1.0f));
    // The full punch would reach 1.25. The decay has already taken some of it by the first peak,
    // so the limit is lower.
    EXPECT_GT(highest, 1.15f);
    EXPECT_LT(lowest, 0.9f); // elasticity 1 swings back past the start
}

TEST_F(SpecialTweenTest, PunchWithoutElasticityNeverSwingsBehindTheStart) {
    manager.Punch(get_, set_, glm::vec3(0.0f, 0.0f, 40.0f), 1.0f, 10, 0.0f);
    for (int i = 0; i < 100; ++i) {
        Step(0.01f);
        // With no elasticity all samples must stay on the punch's side of zero; the tolerance is
        // there for rounding alone.
        EXPECT_GE(position_.z, -1e-5f);
    }
    EXPECT_NEAR(position_.z, 0.0f, 1e-5f);
}

TEST_F(SpecialTweenTest, PunchAtAQuarterOfOneSwingReachesThePunch) {
    // One swing over the whole tween: sin(2 pi t) peaks at t = 0.25, where
    // the linear decay leaves 0.75 of the punch.
    manager.Punch(get_, set_, glm::vec3(4.0f, 0.0f, 0.0f), 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    // 4 * 0.75 * sin(pi / 2) = 3.
    EXPECT_NEAR(position_.x, 3.0f, 1e-5f);
}

TEST_F(SpecialTweenTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    position_ = glm::vec3(5.0f, 5.0f, 5.0f);
    // The three axes get different strengths, so mixing them up would break a bound below.
    // Strength 0 on z means that z may not move at all.
    manager.Shake(get_, set_, 0.5f, glm::vec3(2.0f, 1.0f, 0.0f), 10, 90.0f, true);
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        Step(0.01f);
        EXPECT_LE(std::abs(position_.x - 5.0f), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(position_.y - 5.0f), 1.0f + 1e-4f);
        EXPECT_FLOAT_EQ(position_.z, 5.0f);
        // Without this flag a shake that never wrote a value would meet all the bounds above.
        moved = moved || position_ != glm::vec3(5.0f);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(position_, glm::vec3(5.0f));
}

TEST_F(SpecialTweenTest, ShakeDrawsFromTheRandomSourceSoTheSameSeedShakesTheSameWay) {
    // Builds its own manager and generator on each call, so the result depends on the seed and not
    // on numbers drawn by an earlier run.
    auto run = [](unsigned seed) {
        TweenManager local;
        std::mt19937 engine(seed);
        local.SetRandomSource(
            [&engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine); });
        glm::vec3 value(0.0f);
        local.Shake([&] { return value; }, [&](glm::vec3 v) { value = v; }, 1.0f, glm::vec3(1.0f));
        // Stops a third of the way through. A shake ends back at its start, so at the end two
        // different seeds could not be told apart.
        local.Update(0.33f, 0.33f);
        return value;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(SpecialTweenTest, JumpHopsOverTheStraightLine) {
    manager.Jump(get_, set_, glm::vec3(10.0f, 0.0f, 0.0f), 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_NEAR(position_.x, 2.5f, 1e-5f);
    EXPECT_NEAR(position_.y, 1.5f, 1e-5f); // 2 * 4 * 0.25 * 0.75
    Step(0.25f);
    // Half way is the top of the hop: 2 * 4 * 0.5 * 0.5 = 2.
    EXPECT_NEAR(position_.y, 2.0f, 1e-5f);
    Step(0.5f);
    EXPECT_EQ(position_, glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(SpecialTweenTest, SeveralJumpsShareTheDuration) {
    // Two hops in 1 s last 0.5 s each, so 0.25 s is the middle of the first and 0.5 s the landing
    // between them. The way along z is spread over the whole second: half of 8 is 4.
    manager.Jump(get_, set_, glm::vec3(0.0f, 0.0f, 8.0f), 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_NEAR(position_.y, 1.0f, 1e-5f); // top of the first hop
    Step(0.25f);
    EXPECT_NEAR(position_.y, 0.0f, 1e-5f);
    EXPECT_NEAR(position_.z, 4.0f, 1e-5f);
}

TEST_F(SpecialTweenTest, LinearPathMovesAtConstantSpeed) {
    // From the origin the two legs are 10 units each, 20 in 2 s, so the speed has to be 10 units a
    // second.
    manager.Path(get_, set_, {{10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 0.0f}}, 2.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(position_.x, 5.0f, 1e-4f);
    // At 1.5 s the path has covered 15 units: the whole first leg and half of the second.
    Step(1.0f);
    EXPECT_NEAR(position_.x, 10.0f, 1e-4f);
    EXPECT_NEAR(position_.y, 5.0f, 1e-4f);
    Step(0.5f);
    EXPECT_EQ(position_, glm::vec3(10.0f, 10.0f, 0.0f));
}

TEST_F(SpecialTweenTest, RelativePathRestartedFromANewPlaceFollowsIt) {
    // Auto-kill is off so that the handle still works after the first run has completed and can be
    // restarted.
    Tween path = manager.Path(get_, set_, {{0.0f, 0.0f, 4.0f}}, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetAutoKill(false)
                     .SetRelative();
    // The object moves after the tween is made but before its first step. The expected end of (1,
    // 0, 4) therefore needs the start to be read when the tween begins to run.
    position_ = glm::vec3(1.0f, 0.0f, 0.0f);
    Step(1.0f);
    EXPECT_EQ(position_, glm::vec3(1.0f, 0.0f, 4.0f));
    // Made relative again and restarted from where the object now is.
    position_ = glm::vec3(5.0f, 0.0f, 0.0f);
    path.SetRelative(false).SetRelative(true);
    path.Restart();
    Step(0.5f);
    // The restart has to take up the new start: x stays at 5, and half of the 4 units on z gives
    // 2.
    EXPECT_NEAR(position_.x, 5.0f, 1e-5f);
    EXPECT_NEAR(position_.z, 2.0f, 1e-5f);
}

TEST_F(SpecialTweenTest, CurvedPathPassesThroughItsWaypoints) {
    const glm::vec3 waypoint(5.0f, 5.0f, 0.0f);
    manager.Path(get_, set_, {waypoint, {10.0f, 0.0f, 0.0f}}, 1.0f, PathType::CatmullRom)
        .SetEase(Ease::Linear);
    // The two straight legs come to about 14.1 units, so 200 samples along the curve lie 0.07 or
    // more apart on average and can step over the waypoint. That is why the nearest sample is
    // tested against a small distance and not for equality.
    float closest = 100.0f;
    for (int i = 0; i < 200; ++i) {
        Step(0.005f);
        closest = std::min(closest, glm::length(position_ - waypoint));
    }
    EXPECT_LT(closest, 0.05f);
    EXPECT_NEAR(glm::length(position_ - glm::vec3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
}

// Punches ease out and shakes run linearly whatever the manager's default;
// the other kinds take the default. Each tween made without an ease must move
// exactly like its twin given the expected ease, and apart from one given the
// manager's default where that differs.
TEST(SpecialTweenEaseTest, EachKindStartsWithItsOwnEaseOrTheDefault) {
    using Make = Tween (*)(TweenManager&, glm::vec3&);
    struct Case {
        const char* kind;
        Make make;
        Ease expected;
    };
    // Differs from both OutQuad and Linear, so a punch or shake that wrongly took the default
    // would show.
    constexpr Ease kDefault = Ease::InCubic;
    const Case cases[] = {
        {"punch",
         [](TweenManager& m, glm::vec3& v) {
             return m.Punch([&v] { return v; }, [&v](glm::vec3 n) { v = n; }, glm::vec3(3.0f), 1.0f, 2, 0.5f);
         },
         Ease::OutQuad},
        {"shake",
         [](TweenManager& m, glm::vec3& v) {
             return m.Shake([&v] { return v; }, [&v](glm::vec3 n) { v = n; }, 1.0f, glm::vec3(2.0f), 10,
                            90.0f, false);
         },
         Ease::Linear},
        {"jump",
         [](TweenManager& m, glm::vec3& v) {
             return m.Jump([&v] { return v; }, [&v](glm::vec3 n) { v = n; }, glm::vec3(6.0f), 2.0f, 1, 1.0f);
         },
         kDefault},
        {"value",
         [](TweenManager& m, glm::vec3& v) {
             return m.To([&v] { return v; }, [&v](glm::vec3 n) { v = n; }, glm::vec3(6.0f), 1.0f);
         },
         kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TweenManager manager;
        manager.SetDefaultEase(kDefault);
        // Every shake draws the same offsets.
        manager.SetRandomSource([] { return 0.3f; });
        glm::vec3 unset{0.0f};
        glm::vec3 expected{0.0f};
        glm::vec3 asDefault{0.0f};
        // All three tweens live in one manager and advance in the same Update, so they are
        // compared at equal times.
        c.make(manager, unset);
        c.make(manager, expected).SetEase(c.expected);
        c.make(manager, asDefault).SetEase(kDefault);
        bool differsFromDefault = false;
        // Nine steps of 0.1 s stop short of the 1 s duration, since tweens with different eases
        // meet again at the end.
        for (int i = 0; i < 9; ++i) {
            manager.Update(0.1f, 0.1f);
            EXPECT_EQ(unset, expected) << "step " << i;
            differsFromDefault = differsFromDefault || unset != asDefault;
        }
        // For the jump and the value the expected ease is the default itself, so the flag must
        // stay false; for the other two it must turn true.
        EXPECT_EQ(differsFromDefault, c.expected != kDefault);
    }
}

class RotationTweenTest : public ::testing::Test, public testing::TweenFixture {
protected:
    // The identity rotation: w comes first.
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Tween Rotate(glm::vec3 euler, RotateMode mode) {
        // No ease is set here, so the halfway figures below rest on the default ease of the
        // fixture's manager.
        return manager.Rotate([this] { return rotation_; }, [this](glm::quat q) { rotation_ = q; }, euler,
                              1.0f, mode);
    }
    // Valid just for turns about z, where z = sin(a / 2) and w = cos(a / 2). A quaternion and its
    // negative are the same rotation but give angles 360 degrees apart, so tests that may meet
    // either sign compare absolute values.
    float AngleAboutZ() const { return glm::degrees(2.0f * std::atan2(rotation_.z, rotation_.w)); }
};

TEST_F(RotationTweenTest, FastTakesTheShortWay) {
    Rotate({0.0f, 0.0f, 270.0f}, RotateMode::Fast);
    Step(0.5f);
    EXPECT_NEAR(AngleAboutZ(), -45.0f, 1e-3f); // 270 is -90 the short way
}

TEST_F(RotationTweenTest, FastBeyond360TurnsThroughTheWholeAngle) {
    Rotate({0.0f, 0.0f, 360.0f}, RotateMode::FastBeyond360);
    Step(0.5f);
    // Start and end are the same orientation, so blending between the two quaternions would not
    // turn at all. The half turn shows that the angle itself is being followed.
    EXPECT_NEAR(std::abs(AngleAboutZ()), 180.0f, 1e-3f);
    Step(0.5f);
    EXPECT_NEAR(std::abs(rotation_.w), 1.0f, 1e-5f);
}

TEST_F(RotationTweenTest, AxisAddModesAddToTheStartRotation) {
    rotation_ = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // Start and added turn share the z axis, so local and world axes agree here and the angles
    // simply add: 30 + 90 = 120.
    Rotate({0.0f, 0.0f, 90.0f}, RotateMode::LocalAxisAdd);
    Step(1.0f);
    EXPECT_NEAR(AngleAboutZ(), 120.0f, 1e-3f);
    // Starts from where the first tween ended: 120 - 60 = 60.
    Rotate({0.0f, 0.0f, -60.0f}, RotateMode::WorldAxisAdd);
    Step(1.0f);
    EXPECT_NEAR(AngleAboutZ(), 60.0f, 1e-3f);
}

TEST_F(RotationTweenTest, FromRunsBackToThePresentRotation) {
    Rotate({0.0f, 0.0f, 80.0f}, RotateMode::Fast).From();
    // From swaps the ends and writes the new start at once, before any step.
    EXPECT_NEAR(AngleAboutZ(), 80.0f, 1e-3f);
    Step(0.5f);
    EXPECT_NEAR(AngleAboutZ(), 40.0f, 1e-3f);
    Step(0.5f);
    EXPECT_NEAR(AngleAboutZ(), 0.0f, 1e-3f);
}

} // namespace
} // namespace engine::tween
