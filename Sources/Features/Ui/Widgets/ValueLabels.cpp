/*
 * Writes numbers into text labels, with an optional reaction to gains and losses. Both label types
 * pass their settings through ValueLabelFormat, so the same value and settings give the same text
 * in each. The animated one also compares each value with the one before and starts a scale or
 * shake tween together with a colour flash. Its text does not depend on the tweens: without a
 * tween manager it still updates.
 */
#include "Sources/Features/Ui/Widgets/ValueLabels.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Locale/CompositeFormat.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/UiTweens.h"
#include "Sources/Utils/Math/IntUtils.h"

#include <cmath>

namespace Ostrel {

std::string ValueLabelFormat::Text(float value) const {
    // Truncation makes 3.7 into 3 and -3.7 into -3. The truncated value has to fit an int for the
    // cast to be defined.
    std::string text = usePriceFormatting ? IntUtils::ToFormattedPrice(static_cast<int>(std::trunc(value)))
                                          : engine::FormatValue(value);
    if (!useCustomFormat)
        return text;
    try {
        // The format receives finished text rather than a number: "12" put into "+{0}" gives
        // "+12".
        return engine::FormatComposite(customFormat, {text});
    } catch (const engine::FormatError&) {
        return text;
    }
}

// SimpleValueLabel

void SimpleValueLabel::DescribeFields(engine::FieldTable<SimpleValueLabel>& fields) {
    fields.Add("useCustomFormat", &SimpleValueLabel::useCustomFormat);
    fields.Add("customFormat", &SimpleValueLabel::customFormat, "One placeholder {0} for the value");
    fields.Add("usePriceFormatting", &SimpleValueLabel::usePriceFormatting);
}

void SimpleValueLabel::UpdateValueLabel(float value, bool /*reset*/) {
    // Looked up at each call, so this label needs no Awake before its first update.
    auto* label = gameObject().GetComponent<engine::TextLabel>();
    if (label != nullptr)
        label->SetText(ValueLabelFormat{useCustomFormat, customFormat, usePriceFormatting}.Text(value));
}

// AnimatedValueLabel

AnimatedValueLabel::AnimatedValueLabel(const AnimatedValueLabel& other)
    : Cloneable(other)
    , engine::IInjectable(other)
    , useCustomFormat(other.useCustomFormat)
    , customFormat(other.customFormat)
    , usePriceFormatting(other.usePriceFormatting)
    , animate(other.animate)
    , animateDuration(other.animateDuration)
    , animateAddFrom(other.animateAddFrom)
    , animateAddEase(other.animateAddEase)
    , animateAddColorFrom(other.animateAddColorFrom)
    , animateSubtractShakeStrength(other.animateSubtractShakeStrength)
    , animateSubtractColorFrom(other.animateSubtractColorFrom) {}

void AnimatedValueLabel::DescribeFields(engine::FieldTable<AnimatedValueLabel>& fields) {
    fields.Add("useCustomFormat", &AnimatedValueLabel::useCustomFormat);
    fields.Add("customFormat", &AnimatedValueLabel::customFormat, "One placeholder {0} for the value");
    fields.Add("usePriceFormatting", &AnimatedValueLabel::usePriceFormatting);
    fields.Add("animate", &AnimatedValueLabel::animate);
    fields.Add("animateDuration", &AnimatedValueLabel::animateDuration);
    fields.Add("animateAddFrom", &AnimatedValueLabel::animateAddFrom, "Scale a gain grows back from");
    fields.Add("animateAddEase", &AnimatedValueLabel::animateAddEase);
    fields.Add("animateAddColorFrom", &AnimatedValueLabel::animateAddColorFrom);
    fields.Add("animateSubtractShakeStrength", &AnimatedValueLabel::animateSubtractShakeStrength,
               "Degrees of the rotation shake on a loss");
    fields.Add("animateSubtractColorFrom", &AnimatedValueLabel::animateSubtractColorFrom);
}

void AnimatedValueLabel::Inject(engine::InjectContext& context) {
    // The manager is optional: a null result switches the animations off and leaves the text
    // working.
    _tweens = context.TryResolve<engine::tween::TweenManager>();
}

void AnimatedValueLabel::Awake() {
    _label = gameObject().GetComponent<engine::TextLabel>();
}

// The flag that the interface calls reset is read here as permission to animate: true allows it.
// The text is written in either case, provided Awake has found the label.
void AnimatedValueLabel::UpdateValueLabel(float value, bool allowAnimation) {
    if (_label != nullptr)
        _label->SetText(ValueLabelFormat{useCustomFormat, customFormat, usePriceFormatting}.Text(value));
    const float previous = _previousValue;
    // Remembered before the early return, so a silent update still counts. After 10 shown without
    // animation, 15 is a gain of 5, not of 15. On the first call the comparison is with 0.
    _previousValue = value;
    if (!allowAnimation || !animate)
        return;
    // An unchanged value gives 0 and starts neither animation.
    const float delta = value - previous;
    if (delta > 0.0f)
        AnimateAdd(delta);
    else if (delta < 0.0f)
        AnimateSubtract(delta);
}

// Needs a tween manager; both callers check for one first. Scale and shake tweens are found by the
// transform and colour tweens by the label, hence the two calls.
void AnimatedValueLabel::CompleteRunning() {
    _tweens->Complete(&transform(), false);
    if (_label != nullptr)
        _tweens->Complete(_label, false);
}

void AnimatedValueLabel::AnimateAdd(float /*delta*/) {
    if (_tweens == nullptr)
        return;
    // Has to come before the scale and colour are read below, as they become the tween's end
    // values. If a label on its way from 1.2 to 1 were caught at 1.1, then 1.1 would become its
    // new resting scale.
    CompleteRunning();
    engine::Transform& own = transform();
    // The resting scale is taken from x alone.
    engine::tween::Scale(*_tweens, own, own.localScale().x, animateDuration)
        .From(glm::vec3(animateAddFrom))
        .SetEase(animateAddEase);
    if (_label != nullptr)
        engine::tween::Color(*_tweens, *_label, _label->color, animateDuration).From(animateAddColorFrom);
}

void AnimatedValueLabel::AnimateSubtract(float /*delta*/) {
    if (_tweens == nullptr)
        return;
    // Finishes the earlier flash first, so the colour read below is the resting one and not a
    // half-faded green or red.
    CompleteRunning();
    engine::tween::ShakeRotation(*_tweens, transform(), animateDuration,
                                 glm::vec3(animateSubtractShakeStrength), 10, 90.0f, true);
    if (_label != nullptr)
        engine::tween::Color(*_tweens, *_label, _label->color, animateDuration)
            .From(animateSubtractColorFrom);
}

} // namespace Ostrel
