#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine::tween {

// The shape of a tween's progress over its duration. `Unset` stands for the
// manager's default ease; `Custom` for a curve given with SetEase(EaseCurve).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,
};

// Overshoot of the back eases when none is given.
inline constexpr float kDefaultBackOvershoot = 1.70158f;
// Amplitude of the elastic eases when none is given (1: no extra swing).
inline constexpr float kDefaultElasticAmplitude = 1.0f;
// Period of the elastic eases as a fraction of the duration, 0 meaning the
// curve's own default (0.3, or 0.45 for in-out).
inline constexpr float kDefaultElasticPeriod = 0.0f;

// A curve through keyframes with tangents, evaluated as cubic Hermite
// segments; before the first key and after the last the curve holds the end
// values. With no keys it is the identity, with one key a constant.
class EaseCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    EaseCurve() = default;
    explicit EaseCurve(std::vector<Key> keys);

    // The identity as a two-key curve from (0, 0) to (1, 1).
    static EaseCurve Straight();

    const std::vector<Key>& keys() const { return keys_; }
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

namespace ease_detail {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

inline float OutBounce(float t) {
    constexpr float kBounceScale = 7.5625f;
    constexpr float kBounceSpan = 2.75f;
    if (t < 1.0f / kBounceSpan)
        return kBounceScale * t * t;
    if (t < 2.0f / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceScale * t * t + 0.984375f;
}

// Amplitude below 1 cannot reach the end value; it is raised to 1 as the
// classic elastic curves do.
struct ElasticShape {
    float amplitude;
    float period;
    float phase;
};

inline ElasticShape Elastic(float amplitude, float period, float defaultPeriod) {
    ElasticShape shape{amplitude, period > 0.0f ? period : defaultPeriod, 0.0f};
    if (shape.amplitude < 1.0f) {
        shape.amplitude = 1.0f;
        shape.phase = shape.period / 4.0f;
    } else {
        shape.phase = shape.period / kTwoPi * std::asin(1.0f / shape.amplitude);
    }
    return shape;
}

} // namespace ease_detail

// Progress in [0, 1] mapped through `ease` (overshooting eases leave the
// range). `overshoot` is the back ease's overshoot or the elastic ease's
// amplitude; `period` the elastic period. `Unset` and `Custom` evaluate as
// Linear here: the caller resolves them.
inline float EvaluateEase(Ease ease, float t, float overshoot = kDefaultBackOvershoot, float period = 0.0f) {
    using namespace ease_detail;
    switch (ease) {
    case Ease::Unset:
    case Ease::Custom:
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        if (t < 0.5f)
            return 2.0f * t * t;
        return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f)
            return 8.0f * t * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f)
            return 16.0f * t * t * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 16.0f * u * u * u * u * u;
    }
    case Ease::InExpo:
        return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f)
            return 0.0f;
        if (t >= 1.0f)
            return 1.0f;
        if (t < 0.5f)
            return 0.5f * std::exp2(20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
        const float u = t - 1.0f;
        return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
        if (t < 0.5f)
            return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
        const float u = -2.0f * t + 2.0f;
        return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case Ease::InBack:
        return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::InOutBack: {
        const float s = overshoot * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f)
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InElastic: {
        if (t <= 0.0f)
            return 0.0f;
        if (t >= 1.0f)
            return 1.0f;
        const ElasticShape e = Elastic(overshoot, period, 0.3f);
        const float u = t - 1.0f;
        return -(e.amplitude * std::exp2(10.0f * u) * std::sin((u - e.phase) * kTwoPi / e.period));
    }
    case Ease::OutElastic: {
        if (t <= 0.0f)
            return 0.0f;
        if (t >= 1.0f)
            return 1.0f;
        const ElasticShape e = Elastic(overshoot, period, 0.3f);
        return e.amplitude * std::exp2(-10.0f * t) * std::sin((t - e.phase) * kTwoPi / e.period) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (t <= 0.0f)
            return 0.0f;
        if (t >= 1.0f)
            return 1.0f;
        const ElasticShape e = Elastic(overshoot, period, 0.45f);
        const float u = t * 2.0f - 1.0f;
        const float wave = std::sin((u - e.phase) * kTwoPi / e.period);
        if (u < 0.0f)
            return -0.5f * e.amplitude * std::exp2(10.0f * u) * wave;
        return 0.5f * e.amplitude * std::exp2(-10.0f * u) * wave + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f)
            return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    return t;
}

} // namespace engine::tween
