#pragma once

#include "Sources/Features/Input/GestureMath.h"
#include "Sources/Features/Input/Systems/TouchPassSystem.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace Ostrel {

// Gives a touch a Swipe in the frame it is released after a quick stroke, by
// the configured detection mode. The pass ends at the first touch (in the
// group's order) whose position history holds fewer than two samples.
class SwipeInputDetectionSystem final : public TouchPassSystem {
public:
    static constexpr std::string_view kLogSource = "SwipeInputDetectionSystem";

    explicit SwipeInputDetectionSystem(Contexts& contexts)
        : TouchPassSystem(contexts) {}

protected:
    bool Visit(InputEntity& entity, TouchInternalData& data) override;

private:
    struct Stroke {
        glm::vec2 offset{};
        float length = 0.0f;
        float factor = 0.0f;
        float duration = 0.0f;
    };

    bool WholeSequence(const TouchInternalData& data, float now, Stroke& stroke) const;
    // The oldest recent sample farther than the minimum distance from the
    // release position; null when there is none.
    const glm::vec2* FirstFarSample(const TouchInternalData& data, float now, float& time) const;
    bool PerRelease(const TouchInternalData& data, float now, Stroke& stroke) const;
    bool SpeedBased(const TouchInternalData& data, float now, Stroke& stroke);
    float LengthFactor(float length, float dpi) const;

    BadSettingReport _zeroMaxSpeed{"swipe.maxSpeed"};
};

} // namespace Ostrel
