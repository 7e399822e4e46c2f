#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/Input/GestureMath.h"

#include <glm/vec2.hpp>

#include <vector>

class Contexts;
class InputEntity;

namespace engine {
class Log;
}

namespace Ostrel {

class FrameTimer;
struct InputConfig;
struct TouchInternalData;

// Gives a touch a Swipe in the frame it is released after a quick stroke, by
// the configured detection mode. The pass ends at the first touch (in the
// group's order) whose position history holds fewer than two samples.
class SwipeInputDetectionSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    static constexpr const char* kLogSource = "SwipeInputDetectionSystem";

    explicit SwipeInputDetectionSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig, FrameTimer& frameTimer, engine::Log* log = nullptr);

    void Execute() override;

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

    ecs::Group<InputEntity>& _touches;
    std::vector<InputEntity*> _buffer;
    InputConfig* _inputConfig = nullptr;
    FrameTimer* _frameTimer = nullptr;
    engine::Log* _log = nullptr;
    BadSettingReport _zeroMaxSpeed{"swipe.maxSpeed"};
};

} // namespace Ostrel
