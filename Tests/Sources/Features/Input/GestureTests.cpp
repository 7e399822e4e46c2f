/*
 * Scripted touches are turned into swipes, drags and joystick values, and the results are checked
 * as a fixed step saw them. Stroke or direct device calls move a finger, Frame carries the input
 * through the systems, and the harness probe keeps a view per step, which LastStep reads. The
 * views are needed because a drag is cleared after the step. The harness screen has 100 pixels to
 * the inch, so pixel distances convert by a hundredth. Settings are changed through a function
 * given to the harness when it is built.
 */
#include "Sources/Features/Input/GestureMath.h"
#include "Tests/Sources/Features/Input/InputHarness.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Ostrel::test {
namespace {

constexpr float kFrame = 0.02f; // one fixed step per frame

// Down at the first point, through the middle ones frame by frame, released at the last.
void Stroke(InputHarness& harness, int finger, std::initializer_list<glm::vec2> points) {
    // Needs at least two points. With exactly two the loop below does not run, and the finger
    // jumps to the last point in the release frame. A stroke of n points takes n frames.
    auto point = points.begin();
    harness.device->TouchDown(finger, *point);
    harness.Frame(kFrame);
    // Stops one short of the end, so that the last point is left for the release.
    for (++point; point + 1 != points.end(); ++point) {
        harness.device->TouchMove(finger, *point);
        harness.Frame(kFrame);
    }
    harness.device->TouchUp(finger, *point);
    harness.Frame(kFrame);
}

// Needs at least one recorded step for that finger. The reference points into the growing list of
// views, so read it before the next Frame and call again afterwards.
const StepView& LastStep(InputHarness& harness, int finger = 0) {
    return harness.probe.views[finger].back();
}

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The samples lie at 100, 150 and 200 pixels, and the oldest is far enough away to be the start.
// That gives 100 pixels over two frames, or 0.04 s.
TEST(Swipe, PerReleaseMeasuresFromTheOldestRecentSampleFarEnoughAway) {
    InputHarness harness;
    Stroke(harness, 0, {{100.0f, 100.0f}, {150.0f, 100.0f}, {200.0f, 100.0f}});
    const auto& swipe = LastStep(harness).swipe;
    ASSERT_TRUE(swipe.has_value());
    EXPECT_EQ(swipe->direction, SwipeDirection::Right);
    // This length is in pixels, while the speed below is in inches per second: 1 inch / 0.04 s =
    // 25.
    EXPECT_FLOAT_EQ(swipe->lenght, 100.0f);
    ExpectVec(swipe->value, {1.0f, 0.0f}); // one inch: the length factor is 1
    ExpectVec(swipe->rawValue, {1.0f, 0.0f});
    EXPECT_NEAR(swipe->duration, 2.0f * kFrame, 1e-5f);
    EXPECT_NEAR(swipe->speed, 1.0f / (2.0f * kFrame), 1e-2f);
}

TEST(Swipe, AStrokeHeldPastTheTimeOrNotLongerThanTheMinimumIsNone) {
    InputHarness harness([](InputConfig& config) {
        config.swipe.detectionMode = Swipe::DetectionMode::PerWholePressReleaseSequence;
    });
    harness.device->TouchDown(0, {100.0f, 100.0f});
    for (int i = 0; i < 20; ++i) // 0.4 s down, longer than the 0.3 s of a swipe
        harness.Frame(kFrame);
    // At 300 pixels the distance is ample, so only the time held can rule this stroke out.
    harness.device->TouchUp(0, {400.0f, 100.0f});
    harness.Frame(kFrame);
    EXPECT_FALSE(LastStep(harness).swipe.has_value());

    // The minimum is exclusive: 20 pixels is exactly 0.2 inch and gives nothing, while 21 pixels
    // is enough.
    Stroke(harness, 0, {{100.0f, 100.0f}, {120.0f, 100.0f}}); // exactly 0.2 inch
    EXPECT_FALSE(LastStep(harness).swipe.has_value());
    Stroke(harness, 0, {{100.0f, 100.0f}, {121.0f, 100.0f}});
    EXPECT_TRUE(LastStep(harness).swipe.has_value());
}

// With equal limits there is no span to place the length in, so the factor is 0 even for this
// stroke of 3 inches. rawValue becomes zero, but the flat curve still returns 0.5, and value keeps
// its direction.
TEST(Swipe, EqualMinimumAndMaximumGiveALengthFactorOfZero) {
    InputHarness harness([](InputConfig& config) {
        config.swipe.maxDistance = config.swipe.minDistance;
        config.swipe.scalingCurve = engine::tween::EaseCurve({{0.0f, 0.5f, 0.0f, 0.0f}}); // 0.5 throughout
    });
    Stroke(harness, 0, {{100.0f, 100.0f}, {100.0f, 400.0f}});
    const auto& swipe = LastStep(harness).swipe;
    ASSERT_TRUE(swipe.has_value());
    EXPECT_EQ(swipe->direction, SwipeDirection::Up);
    ExpectVec(swipe->value, {0.0f, 0.5f});
    ExpectVec(swipe->rawValue, {0.0f, 0.0f});
}

// One inch in 0.04 s is 25 inches a second; over a maximum of 1 the factor is 25. rawValue carries
// it unclamped, while value stops at length 1.
TEST(Swipe, TheSpeedFactorIsNotClampedButTheScaleIs) {
    InputHarness harness([](InputConfig& config) {
        config.swipe.detectionMode = Swipe::DetectionMode::PerReleaseSpeedBased;
        config.swipe.maxSpeed = 1.0f;
    });
    Stroke(harness, 0, {{100.0f, 100.0f}, {150.0f, 100.0f}, {200.0f, 100.0f}}); // 25 inches a second
    const auto& swipe = LastStep(harness).swipe;
    ASSERT_TRUE(swipe.has_value());
    EXPECT_NEAR(glm::length(swipe->rawValue), 25.0f, 0.05f);
    ExpectVec(swipe->value, {1.0f, 0.0f});
    EXPECT_NEAR(swipe->speed, 25.0f, 0.05f);
}

// Dividing by the zero maximum would give infinity; the factor is 1 instead, so rawValue is the
// plain direction. The second stroke shows that the setting is still handled but the warning is
// not repeated.
TEST(Swipe, AZeroMaximumSpeedStaysFiniteAndIsReportedOnce) {
    InputHarness harness([](InputConfig& config) {
        config.swipe.detectionMode = Swipe::DetectionMode::PerReleaseSpeedBased;
        config.swipe.maxSpeed = 0.0f;
    });
    Stroke(harness, 0, {{100.0f, 100.0f}, {200.0f, 100.0f}});
    ASSERT_TRUE(LastStep(harness).swipe.has_value());
    ExpectVec(LastStep(harness).swipe->rawValue, {1.0f, 0.0f});
    Stroke(harness, 0, {{100.0f, 100.0f}, {100.0f, 0.0f}});
    ExpectVec(LastStep(harness).swipe->rawValue, {0.0f, -1.0f});
    EXPECT_EQ(harness.log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(harness.log->Contains("swipe.maxSpeed is 0", engine::LogLevel::Warning));
}

// A tie between the axes goes to the vertical: (160, 160) moves 60 both ways and is Up, (160, 40)
// is Down. Left comes only from a stroke without vertical movement here. Screen y grows upwards.
TEST(Swipe, DiagonalsAreUpOrDownAndTheSignPicksTheSide) {
    struct Case {
        glm::vec2 to;
        SwipeDirection direction;
    };
    for (const Case& c :
         {Case{{160.0f, 160.0f}, SwipeDirection::Up}, Case{{160.0f, 40.0f}, SwipeDirection::Down},
          Case{{40.0f, 160.0f}, SwipeDirection::Up}, Case{{40.0f, 100.0f}, SwipeDirection::Left},
          Case{{100.0f, 40.0f}, SwipeDirection::Down}}) {
        // A new harness for each case, so no samples from the previous stroke can take part.
        InputHarness harness;
        Stroke(harness, 0, {{100.0f, 100.0f}, c.to});
        ASSERT_TRUE(LastStep(harness).swipe.has_value());
        EXPECT_EQ(LastStep(harness).swipe->direction, c.direction) << c.to.x << ", " << c.to.y;
    }
}

// The pass over the touches stops at one with an empty history and does not skip it. Finger 1
// comes later in the group, so its stroke of 200 pixels, long enough for a swipe, gives neither
// result.
TEST(SwipeAndDrag, AnIdleTouchEarlierInTheGroupEndsThePass) {
    InputHarness harness;
    harness.probe.watched = {0, 1};
    Stroke(harness, 0, {{10.0f, 10.0f}, {10.0f, 10.0f}}); // finger 0 now idle, its history empty
    harness.Frame(kFrame);
    Stroke(harness, 1, {{100.0f, 100.0f}, {150.0f, 100.0f}, {300.0f, 100.0f}});
    for (const StepView& view : harness.probe.views[1]) {
        EXPECT_FALSE(view.swipe.has_value());
        EXPECT_FALSE(view.drag.has_value());
    }
}

TEST(SwipeAndDrag, AHistoryOfOneSampleGivesNeitherSwipeNorDrag) {
    // Both gestures compare two samples, and a queue of one never holds the earlier one.
    InputHarness harness([](InputConfig& config) { config.inputQueueSize = 1; });
    Stroke(harness, 0, {{100.0f, 100.0f}, {150.0f, 100.0f}, {300.0f, 100.0f}});
    // Without a recorded step the loop below would check nothing and still pass.
    ASSERT_FALSE(harness.probe.views[0].empty());
    for (const StepView& view : harness.probe.views[0]) {
        EXPECT_FALSE(view.swipe.has_value());
        EXPECT_FALSE(view.drag.has_value());
    }
}

// Over a positive denominator this is plain division, unclamped and signed: 3 / 2 = 1.5 and -2 / 4
// = -0.5. Otherwise a positive numerator gives 1, and a zero or negative one gives 0, so the
// result stays finite.
TEST(GestureMath, RatiosOverAZeroOrNegativeDenominatorAreOneOrZero) {
    struct Case {
        float numerator, denominator, expected;
    };
    for (const Case& c : {Case{3.0f, 2.0f, 1.5f}, Case{1.0f, 0.0f, 1.0f}, Case{2.5f, -1.0f, 1.0f},
                          Case{0.0f, 0.0f, 0.0f}, Case{-1.0f, 0.0f, 0.0f}, Case{-2.0f, 4.0f, -0.5f}})
        EXPECT_FLOAT_EQ(GestureMath::Ratio(c.numerator, c.denominator), c.expected)
            << c.numerator << " / " << c.denominator;
    // A zero length gives the zero vector and no division by zero; the caller passes the length
    // along, as with (3, 4) and 5.
    ExpectVec(GestureMath::Direction({0.0f, 0.0f}, 0.0f), {0.0f, 0.0f});
    ExpectVec(GestureMath::Direction({3.0f, 4.0f}, 5.0f), {0.6f, 0.8f});
}

// The first short frame moves (10, 0) without a step, the second (20, -10) with one. The step sees
// the sum, (30, -10) pixels, as (0.3, -0.1) inches; the next sees only the new 10 pixels.
TEST(Drag, SumsTheMovementInInchesOfEveryInputStepSinceTheLastFixedStep) {
    InputHarness harness;
    harness.device->TouchDown(0, {0.0f, 0.0f});
    harness.Frame(kFrame);
    harness.device->TouchMove(0, {10.0f, 0.0f});
    ASSERT_EQ(harness.Frame(0.01f), 0);
    harness.device->TouchMove(0, {30.0f, -10.0f});
    ASSERT_EQ(harness.Frame(0.01f), 1);
    ASSERT_TRUE(LastStep(harness).drag.has_value());
    ExpectVec(*LastStep(harness).drag, {0.3f, -0.1f});
    harness.device->TouchMove(0, {40.0f, -10.0f});
    harness.Frame(kFrame);
    ExpectVec(*LastStep(harness).drag, {0.1f, 0.0f});
    EXPECT_FALSE(harness.Touch(0)->hasDrag()); // cleared by the step's reset
}

class JoystickTest : public ::testing::Test {
protected:
    // Gives the live state inside the joystick component, so a test can both read and set it.
    // Valid only after Make, and only for that harness.
    JoystickInternalData& State() { return *harness_->contexts.input().joystick().internalData; }
    glm::vec2 Value() { return harness_->contexts.input().joystick().value; }
    // Builds the harness inside the test and not in the fixture, so that each test can change the
    // configuration first. The default position is set by hand to give the expected coordinates a
    // known base.
    void Make(const std::function<void(InputConfig&)>& configure = {}) {
        harness_ = std::make_unique<InputHarness>(configure);
        State().defaultPosition = {300.0f, 300.0f};
    }

    std::unique_ptr<InputHarness> harness_;
};

// The drag size is 40 pixels. The press puts the reference under the finger at 500; the move to
// 620 is 120 away, so the reference is pulled along to 620 - 40 = 580 and the value stays at full
// length 1.
TEST_F(JoystickTest, AFreeJoystickTrailsTheFingerAtItsDragSizeAtFullDeflection) {
    Make();
    harness_->device->TouchDown(0, {500.0f, 500.0f});
    harness_->Frame(kFrame);
    EXPECT_TRUE(State().inUse);
    EXPECT_EQ(State().referencePosition, glm::vec2(500.0f, 500.0f));
    harness_->device->TouchMove(0, {620.0f, 500.0f}); // three drag sizes away
    harness_->Frame(kFrame);
    ExpectVec(State().referencePosition, {580.0f, 500.0f});
    ExpectVec(Value(), {1.0f, 0.0f});

    harness_->device->TouchUp(0);
    harness_->Frame(kFrame);
    EXPECT_FALSE(State().inUse);
    EXPECT_EQ(State().controllingTouch, nullptr);
    ExpectVec(Value(), {1.0f, 0.0f}); // the value is written only while in use
    // The release frame lets go of the touch, and the reference is back at the default position
    // after one more frame.
    harness_->Frame(kFrame);
    EXPECT_EQ(State().referencePosition, State().defaultPosition);
}

// The joystick accepts only a Secondary touch, so this first one is ignored: the reference stays
// at its default and the value at zero, although the finger moves 60 pixels.
TEST_F(JoystickTest, RestrictedToATouchTypeItWaitsAtItsDefaultPosition) {
    Make([](InputConfig& config) { config.joystick.inputTouchType = TouchType::Secondary; });
    harness_->device->TouchDown(0, {500.0f, 500.0f}); // takes the role Default
    harness_->Frame(kFrame);
    harness_->device->TouchMove(0, {560.0f, 500.0f});
    harness_->Frame(kFrame);
    EXPECT_FALSE(State().inUse);
    EXPECT_EQ(State().referencePosition, glm::vec2(300.0f, 300.0f));
    ExpectVec(Value(), {0.0f, 0.0f});
}

TEST_F(JoystickTest, AFixedJoystickIgnoresAPressOutsideItsRadius) {
    Make([](InputConfig& config) { config.joystick.detectionMode = Joystick::DetectionMode::Fixed; });
    Stroke(*harness_, 0,
           {{400.0f, 300.0f}, {410.0f, 300.0f}}); // one inch from the centre, radius half an inch
    EXPECT_FALSE(State().inUse);
    harness_->Frame(kFrame);
    // 20 pixels from the centre, inside the radius of 50. The reference stays at the centre and
    // does not jump to the finger, so the press alone already gives a deflection.
    harness_->device->TouchDown(0, {320.0f, 300.0f});
    harness_->Frame(kFrame);
    EXPECT_TRUE(State().inUse);
    EXPECT_EQ(State().referencePosition, glm::vec2(300.0f, 300.0f));
    ExpectVec(Value(), {0.5f, 0.0f}); // 20 of 40 pixels of drag size
}

// A deflection over a zero drag size counts as full, so 20 and then 10 pixels to the right both
// give (1, 0). Two frames meet the bad setting, yet only one warning is logged.
TEST_F(JoystickTest, AZeroDragSizeStaysFiniteAndIsReportedOnce) {
    Make([](InputConfig& config) {
        config.joystick.detectionMode = Joystick::DetectionMode::Fixed;
        config.joystick.dragSize = 0.0f;
    });
    harness_->device->TouchDown(0, {320.0f, 300.0f});
    harness_->Frame(kFrame);
    harness_->device->TouchMove(0, {310.0f, 300.0f});
    harness_->Frame(kFrame);
    ExpectVec(Value(), {1.0f, 0.0f});
    EXPECT_EQ(harness_->log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(harness_->log->Contains("joystick.dragSize is 0"));
}

} // namespace
} // namespace Ostrel::test
