/*
 * Checks the easing functions at hand-computed points and at both ends, then the keyed EaseCurve,
 * and last how a tween manager applies them. The first two parts are parameterized, so a new ease
 * needs an entry in both value lists. The manager tests animate a local float through a getter and
 * a setter and advance time by hand.
 */
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::tween {
namespace {

struct EaseSample {
    Ease ease;
    float t;
    float expected;
    // Passed as the third argument of EvaluateEase. One back sample sets it to 5, and the elastic
    // samples set it to 1; the rest use the default.
    float overshoot = kDefaultBackOvershoot;
};

class EaseSampleTest : public ::testing::TestWithParam<EaseSample> {};

// Expected values worked out by hand from each curve's formula.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, EaseSampleTest,
    ::testing::Values(
        EaseSample{Ease::Linear, 0.25f, 0.25f}, EaseSample{Ease::InSine, 0.5f, 0.29289322f}, // 1 - cos(pi/4)
        EaseSample{Ease::OutSine, 0.5f, 0.70710678f},                                        // sin(pi/4)
        EaseSample{Ease::InOutSine, 0.25f, 0.14644661f}, // (1 - cos(pi/4)) / 2
        EaseSample{Ease::InQuad, 0.5f, 0.25f}, EaseSample{Ease::OutQuad, 0.5f, 0.75f},
        EaseSample{Ease::InOutQuad, 0.25f, 0.125f}, EaseSample{Ease::InOutQuad, 0.75f, 0.875f},
        EaseSample{Ease::InCubic, 0.5f, 0.125f}, EaseSample{Ease::OutCubic, 0.5f, 0.875f},
        EaseSample{Ease::InOutCubic, 0.25f, 0.0625f}, EaseSample{Ease::InQuart, 0.5f, 0.0625f},
        EaseSample{Ease::OutQuart, 0.5f, 0.9375f}, EaseSample{Ease::InOutQuart, 0.25f, 0.03125f},
        EaseSample{Ease::InQuint, 0.5f, 0.03125f}, EaseSample{Ease::OutQuint, 0.5f, 0.96875f},
        EaseSample{Ease::InOutQuint, 0.75f, 0.984375f}, EaseSample{Ease::InExpo, 0.5f, 0.03125f}, // 2^-5
        EaseSample{Ease::OutExpo, 0.5f, 0.96875f}, EaseSample{Ease::InOutExpo, 0.25f, 0.015625f},
        EaseSample{Ease::InCirc, 0.5f, 0.1339746f}, // 1 - sqrt(3/4)
        EaseSample{Ease::OutCirc, 0.5f, 0.8660254f}, EaseSample{Ease::InOutCirc, 0.25f, 0.0669873f},
        EaseSample{Ease::InBack, 0.5f, -0.0876975f}, EaseSample{Ease::OutBack, 0.5f, 1.0876975f},
        EaseSample{Ease::OutBack, 0.5f, 1.5f, 5.0f}, // overshoot 5
        EaseSample{Ease::InOutBack, 0.25f, -0.0996818f}, EaseSample{Ease::InElastic, 0.5f, -0.015625f, 1.0f},
        EaseSample{Ease::OutElastic, 0.5f, 1.015625f, 1.0f}, // 1 + 2^-5 sin(5pi/6)
        EaseSample{Ease::InOutElastic, 0.25f, 0.0119694f, 1.0f}, EaseSample{Ease::OutBounce, 0.2f, 0.3025f},
        EaseSample{Ease::OutBounce, 0.5f, 0.765625f}, EaseSample{Ease::InBounce, 0.5f, 0.234375f},
        EaseSample{Ease::InOutBounce, 0.25f, 0.1171875f}));

TEST_P(EaseSampleTest, MatchesTheHandComputedValue) {
    const EaseSample& sample = GetParam();
    // The bounce values show how the variants relate. OutBounce at 0.5 is 0.765625, InBounce is
    // its mirror, 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that, 0.1171875. The
    // tolerance covers float rounding and the shortened decimals in the table.
    EXPECT_NEAR(EvaluateEase(sample.ease, sample.t, sample.overshoot), sample.expected, 1e-5f);
}

class EaseEndsTest : public ::testing::TestWithParam<Ease> {};

// Ease::Unset is not listed because it has no curve of its own; it selects the manager's default,
// as tested further down.
INSTANTIATE_TEST_SUITE_P(EveryEase, EaseEndsTest,
                         ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                                           Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                           Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
                                           Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint,
                                           Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, Ease::InCirc,
                                           Ease::OutCirc, Ease::InOutCirc, Ease::InBack, Ease::OutBack,
                                           Ease::InOutBack, Ease::InElastic, Ease::OutElastic,
                                           Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
                                           Ease::InOutBounce));

TEST_P(EaseEndsTest, StartsAtZeroAndEndsAtOne) {
    // A tween would jump at its start or finish if an ease missed these ends. The exponential
    // formula alone gives 2^-10, about 0.001, at time 0, which is outside this tolerance.
    EXPECT_NEAR(EvaluateEase(GetParam(), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(GetParam(), 1.0f), 1.0f, 1e-5f);
}

TEST(EaseCurveTest, FlatTangentsGiveTheSmoothStep) {
    // Two keys, at (0, 0) and (1, 1), with zero slopes.
    const EaseCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f); // 3t^2 - 2t^3
    // Outside the keys the curve holds its nearest end value instead of extrapolating.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
}

TEST(EaseCurveTest, EmptyCurveIsTheIdentity) {
    // Without keys the input comes back unchanged, so an empty curve acts like a linear ease.
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.3f), 0.3f);
}

TEST(EaseCurveTest, DrivesATween) {
    TweenManager manager;
    float value = 0.0f;
    manager.To([&] { return value; }, [&](float v) { value = v; }, 8.0f, 1.0f)
        .SetEase(EaseCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
    // The scaled and unscaled deltas are equal, so the result does not depend on which clock the
    // tween uses. A quarter of the way the value is 8 * 0.15625 = 1.25.
    manager.Update(0.25f, 0.25f);
    EXPECT_NEAR(value, 8.0f * 0.15625f, 1e-5f);
}

TEST(DefaultEaseTest, UnsetMeansTheManagersDefault) {
    TweenManager manager;
    float value = 0.0f;
    manager.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Unset);
    manager.Update(0.5f, 0.5f);
    // 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f); // out-quad
    manager.SetDefaultEase(Ease::Linear);
    float other = 0.0f;
    // Made after the default changed and without any SetEase call, so this also covers a tween
    // whose ease was left alone.
    manager.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    manager.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

} // namespace
} // namespace engine::tween
