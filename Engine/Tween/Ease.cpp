/*
 * Builds keyframe curves and evaluates them; the segment search in Evaluate relies on the time
 * order set up by the constructor.
 */
#include "Engine/Tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

EaseCurve::EaseCurve(std::vector<Key> keys)
    : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order, which decides the direction of the
    // jump they form.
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
    // The returns above leave a time strictly between the end keys, so both neighbours exist.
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
    // Tangents are slopes per unit of time; span rescales them to the segment's 0 to 1 parameter.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace engine::tween
