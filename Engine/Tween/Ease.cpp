#include "Engine/Tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude below 1 cannot reach the end value; it is raised to 1 as the
// classic elastic curves do.
struct ElasticShape {
    float amplitude;
    float period;
    float phase;
};

ElasticShape Elastic(float amplitude, float period, float defaultPeriod) {
    ElasticShape shape{amplitude, period > 0.0f ? period : defaultPeriod, 0.0f};
    if (shape.amplitude < 1.0f) {
        shape.amplitude = 1.0f;
        shape.phase = shape.period / 4.0f;
    } else {
        shape.phase = shape.period / kTwoPi * std::asin(1.0f / shape.amplitude);
    }
    return shape;
}

} // namespace

EaseCurve::EaseCurve(std::vector<Key> keys)
    : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Straight() {
    return EaseCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

float EaseCurve::Evaluate(float time) const {
    if (keys_.empty())
        return time;
    if (keys_.size() == 1 || time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float value, const Key& key) { return value < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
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
