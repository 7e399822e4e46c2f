// Labels that show a number: plainly, or with a gain and loss animation.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {
template <typename T>
class FieldTable;
class TextLabel;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class IValueLabel {
public:
    virtual ~IValueLabel() = default;
    virtual void UpdateValueLabel(float value, bool reset) = 0;
};

// How both labels write a value: price text of the value truncated towards
// zero, or the float's invariant text; then put into the custom format. A
// custom format that does not take one value shows the plain text.
struct ValueLabelFormat {
    bool useCustomFormat = false;
    std::string customFormat = "{0}";
    bool usePriceFormatting = false;

    std::string Text(float value) const;
};

class SimpleValueLabel final : public engine::Cloneable<SimpleValueLabel, engine::Behaviour>,
                               public IValueLabel {
public:
    SimpleValueLabel() = default;
    SimpleValueLabel(const SimpleValueLabel& other)
        : Cloneable(other)
        , useCustomFormat(other.useCustomFormat)
        , customFormat(other.customFormat)
        , usePriceFormatting(other.usePriceFormatting) {}
    SimpleValueLabel& operator=(const SimpleValueLabel&) = delete;

    bool useCustomFormat = false;
    std::string customFormat = "{0}";
    bool usePriceFormatting = false;

    // `reset` has no effect on a label without animation.
    void UpdateValueLabel(float value, bool reset) override;

    static void DescribeFields(engine::FieldTable<SimpleValueLabel>& fields);
};

// Grows back from a larger scale with a green flash on a gain, shakes with a
// red flash on a loss. It remembers the last value it showed (0 at first).
class AnimatedValueLabel final : public engine::Cloneable<AnimatedValueLabel, engine::Behaviour>,
                                 public engine::IInjectable,
                                 public IValueLabel {
public:
    AnimatedValueLabel() = default;
    AnimatedValueLabel(const AnimatedValueLabel& other);
    AnimatedValueLabel& operator=(const AnimatedValueLabel&) = delete;

    bool useCustomFormat = false;
    std::string customFormat = "{0}";
    bool usePriceFormatting = false;
    bool animate = true;
    float animateDuration = 0.5f;
    float animateAddFrom = 1.2f;
    engine::tween::Ease animateAddEase = engine::tween::Ease::OutCubic;
    glm::vec4 animateAddColorFrom{0.0f, 1.0f, 0.0f, 1.0f};
    float animateSubtractShakeStrength = 20.0f;
    glm::vec4 animateSubtractColorFrom{1.0f, 0.0f, 0.0f, 1.0f};

    void Inject(engine::InjectContext& context) override;
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }

    float Value() const { return _previousValue; }
    void UpdateValueLabel(float value, bool allowAnimation) override;

    static void DescribeFields(engine::FieldTable<AnimatedValueLabel>& fields);

protected:
    void Awake() override;

private:
    void AnimateAdd(float delta);
    void AnimateSubtract(float delta);
    // Ends what a previous change started, leaving scale and colour at rest.
    void CompleteRunning();

    engine::TextLabel* _label = nullptr;
    float _previousValue = 0.0f;
    engine::tween::TweenManager* _tweens = nullptr;
};

} // namespace Ostrel
