/*
 * Writes animator parameters, or sends a message, when an animator enters or leaves a state. The
 * parameter setters hash their parameter's name in OnEnable, and their callbacks then use the
 * stored hash, so OnEnable has to run before the first callback. Random draws come from the
 * runtime's shared generator. Two behaviours also remember something between entries: the last
 * number drawn, or the time of the last pick that started a cooldown.
 */
#include "_OstrelCommon/Scripts/StateBehaviours/Util/StateBehaviours.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"

#include <cmath>

namespace Ostrel::Common::StateBehaviours {

// Runs from OnEnable; a propertyName changed later has no effect until this is called again,
// because the callbacks read the hash alone.
void ParameterBehaviour::HashName() {
    _propertyHash = engine::Animator::StringToHash(propertyName);
}

void FireTriggerOnEnter::DescribeFields(engine::FieldTable<FireTriggerOnEnter>& fields) {
    fields.Add("triggerName", &FireTriggerOnEnter::triggerName);
}

void FireTriggerOnEnter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // The trigger is addressed by its name directly, so this class needs no OnEnable step.
    animator.SetTrigger(triggerName);
}

void SetInt::DescribeFields(engine::FieldTable<SetInt>& fields) {
    fields.Add("propertyName", &SetInt::propertyName);
    fields.Add("value", &SetInt::value);
    fields.Add("when", &SetInt::when);
}

void SetInt::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (when == StateAction::Enter) {
        animator.SetInteger(_propertyHash, value);
    }
}

void SetInt::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (when == StateAction::Exit) {
        animator.SetInteger(_propertyHash, value);
    }
}

// The machine callbacks repeat the state ones. If both run for one transition, the same value is
// simply written twice.
void SetInt::OnStateMachineEnter(engine::Animator& animator) {
    if (when == StateAction::Enter) {
        animator.SetInteger(_propertyHash, value);
    }
}

void SetInt::OnStateMachineExit(engine::Animator& animator) {
    if (when == StateAction::Exit) {
        animator.SetInteger(_propertyHash, value);
    }
}

void SetRandomFloat::DescribeFields(engine::FieldTable<SetRandomFloat>& fields) {
    fields.Add("min", &SetRandomFloat::min);
    fields.Add("max", &SetRandomFloat::max);
    fields.Add("propertyName", &SetRandomFloat::propertyName);
    fields.Add("roundToInt", &SetRandomFloat::roundToInt);
}

void SetRandomFloat::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    engine::Random& random = animator.runtime().random();
    float value = 0.0f;
    if (roundToInt) {
        // Truncation drops the fraction toward zero: min -1.7 and max 2.9 become -1 and 2, and the
        // draw is then one of -1, 0, 1 or 2.
        const int low = static_cast<int>(std::trunc(min));
        const int high = static_cast<int>(std::trunc(max));
        // The integer Range leaves out its upper bound, so 1 is added to make high reachable. The
        // result is still stored as a float parameter.
        value = static_cast<float>(random.Range(low, high + 1));
    } else {
        value = random.Range(min, max);
    }
    animator.SetFloat(_propertyHash, value);
}

void SetRandomInt::DescribeFields(engine::FieldTable<SetRandomInt>& fields) {
    fields.Add("min", &SetRandomInt::min);
    fields.Add("max", &SetRandomInt::max);
    fields.Add("propertyName", &SetRandomInt::propertyName);
    fields.Add("dontRepeat", &SetRandomInt::dontRepeat);
}

// With min 1, max 3 and a last value of 2, dontRepeat draws again until it gets 1 or 3. Until the
// first draw _currentVal is INT_MIN, so that draw stands at once unless the range itself reaches
// down to INT_MIN.
void SetRandomInt::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    engine::Random& random = animator.runtime().random();
    int value = random.Range(min, max + 1);
    if (dontRepeat) {
        // One value only: nothing else can be drawn, so it is set again
        // instead of drawing for ever.
        while (value == _currentVal && min < max) {
            value = random.Range(min, max + 1);
        }
        // Remembered only with dontRepeat on; values set while it is off don't count as the last
        // one.
        _currentVal = value;
    }
    animator.SetInteger(_propertyHash, value);
}

void SetRandomWeightedFloat::DescribeFields(engine::FieldTable<SetRandomWeightedFloat>& fields) {
    fields.Add("weights", &SetRandomWeightedFloat::weights);
    fields.Add("propertyName", &SetRandomWeightedFloat::propertyName);
}

int SetRandomWeightedFloat::Pick(engine::Animator& animator) const {
    return weights ? weights->GetRandomIndex(animator.runtime().random()) : 0;
}

void SetRandomWeightedFloat::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    animator.SetFloat(_propertyHash, static_cast<float>(Pick(animator)));
}

void SetRandomWeightedFloatWithCooldown::DescribeFields(
    engine::FieldTable<SetRandomWeightedFloatWithCooldown>& fields) {
    // Brings in weights and propertyName from the base class, so only the two new fields are added
    // here.
    fields.Inherit<SetRandomWeightedFloat>();
    fields.Add("defaultValue", &SetRandomWeightedFloatWithCooldown::defaultValue);
    fields.Add("cooldown", &SetRandomWeightedFloatWithCooldown::cooldown);
}

// With cooldown 5 and defaultValue 0, a pick of 2 at time 10 makes entries before 15 set 0 without
// drawing; at 15 the comparison fails and a new index is picked. As _lastTime starts at 0, a game
// time below cooldown also gives the default before any pick.
void SetRandomWeightedFloatWithCooldown::OnStateEnter(engine::Animator& animator,
                                                      const engine::AnimatorStateInfo&) {
    const auto now = static_cast<float>(animator.runtime().time().time());
    if (now < _lastTime + cooldown) {
        animator.SetFloat(_propertyHash, defaultValue);
        return;
    }
    const auto picked = static_cast<float>(Pick(animator));
    animator.SetFloat(_propertyHash, picked);
    // Picking the default itself starts no cooldown, so the next entry draws again. A defaultValue
    // that is no possible index, such as 0.5, makes every pick start one.
    if (picked != defaultValue) {
        _lastTime = now;
    }
}

void RegisterStateBehaviours(engine::StateMachineBehaviourRegistry& registry) {
    registry.Register<FireTriggerOnEnter>("FireTriggerOnEnter");
    registry.Register<SetInt>("SetInt");
    registry.Register<SetRandomFloat>("SetRandomFloat");
    registry.Register<SetRandomInt>("SetRandomInt");
    registry.Register<SetRandomWeightedFloat>("SetRandomWeightedFloat");
    registry.Register<SetRandomWeightedFloatWithCooldown>("SetRandomWeightedFloatWithCooldown");
    // This class lives in the outer namespace Ostrel and is found here through the enclosing
    // namespaces.
    registry.Register<BroadcastMessageOnEnter>("BroadcastMessageOnEnter");
}

} // namespace Ostrel::Common::StateBehaviours

namespace Ostrel {

void BroadcastMessageOnEnter::DescribeFields(engine::FieldTable<BroadcastMessageOnEnter>& fields) {
    fields.Add("methodName", &BroadcastMessageOnEnter::methodName);
}

void BroadcastMessageOnEnter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // An empty name means there is nothing to send, so the broadcast is skipped.
    if (!methodName.empty()) {
        animator.BroadcastMessage(methodName);
    }
}

} // namespace Ostrel
