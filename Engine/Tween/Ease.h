#pragma once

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

// Progress in [0, 1] mapped through `ease` (overshooting eases leave the
// range). `overshoot` is the back ease's overshoot or the elastic ease's
// amplitude; `period` the elastic period. `Unset` and `Custom` evaluate as
// Linear here: the caller resolves them.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultBackOvershoot, float period = 0.0f);

} // namespace engine::tween
