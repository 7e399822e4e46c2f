#pragma once

#include "Engine/Animation/StateMachineBehaviour.h"
#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/EnumNames.h"
#include "_OstrelCommon/Scripts/Util/WeightedRandom/WeightedRandomConfig.h"

#include <climits>
#include <string>
#include <utility>

namespace Ostrel::Common::StateBehaviours {

enum class StateAction { Enter = 0, Exit = 1 };
inline constexpr std::pair<std::string_view, StateAction> kStateActions[] = {{"Enter", StateAction::Enter},
                                                                             {"Exit", StateAction::Exit}};
constexpr const auto& EnumEntries(StateAction) {
    return kStateActions;
}

// Behaviours that address a parameter by the hash of its name, taken when
// the animator's copy is made.
struct ParameterBehaviour {
    std::string propertyName;
    int _propertyHash = 0; // NOLINT(readability-identifier-naming): named by the game's design

    void HashName();
};

// On entering the state: sets the trigger parameter `triggerName`.
class FireTriggerOnEnter final : public engine::CloneableBehaviour<FireTriggerOnEnter> {
public:
    std::string triggerName;

    static void DescribeFields(engine::FieldTable<FireTriggerOnEnter>& fields);
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

// Sets the int parameter to `value` on entering the state and the machine
// (`when` Enter), or on leaving them (`when` Exit).
class SetInt final : public engine::CloneableBehaviour<SetInt>, public ParameterBehaviour {
public:
    int value = 0;
    StateAction when = StateAction::Enter;

    static void DescribeFields(engine::FieldTable<SetInt>& fields);
    void OnEnable() override { HashName(); }
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateMachineEnter(engine::Animator& animator) override;
    void OnStateMachineExit(engine::Animator& animator) override;
};

// On entering the state: sets the float parameter to a random value between
// `min` and `max` (both included), or with `roundToInt` to a random whole
// number between them, both first cut toward zero.
class SetRandomFloat final : public engine::CloneableBehaviour<SetRandomFloat>, public ParameterBehaviour {
public:
    float min = 0.0f;
    float max = 1.0f;
    bool roundToInt = false;

    static void DescribeFields(engine::FieldTable<SetRandomFloat>& fields);
    void OnEnable() override { HashName(); }
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

// On entering the state: sets the int parameter to a random whole number
// between `min` and `max` (both included). With `dontRepeat`, never the value
// it set last; a range of one value has no other, so it is set again.
class SetRandomInt final : public engine::CloneableBehaviour<SetRandomInt>, public ParameterBehaviour {
public:
    int min = 0;
    int max = 1;
    bool dontRepeat = false;
    int _currentVal = INT_MIN; // NOLINT(readability-identifier-naming): named by the game's design

    static void DescribeFields(engine::FieldTable<SetRandomInt>& fields);
    void OnEnable() override { HashName(); }
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

// On entering the state: sets the float parameter to an index picked from
// the weights.
class SetRandomWeightedFloat : public engine::CloneableBehaviour<SetRandomWeightedFloat>,
                               public ParameterBehaviour {
public:
    engine::AssetRef<WeightedRandomConfig> weights;

    static void DescribeFields(engine::FieldTable<SetRandomWeightedFloat>& fields);
    void OnEnable() override { HashName(); }
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

protected:
    // The picked index; 0 without weights.
    int Pick(engine::Animator& animator) const;
};

// As SetRandomWeightedFloat, but after a pick other than `defaultValue` the
// next entries within `cooldown` seconds of game time set `defaultValue`.
class SetRandomWeightedFloatWithCooldown final
    : public engine::CloneableBehaviour<SetRandomWeightedFloatWithCooldown, SetRandomWeightedFloat> {
public:
    float defaultValue = 0.0f;
    float cooldown = 5.0f;
    float _lastTime = 0.0f; // NOLINT(readability-identifier-naming): named by the game's design

    static void DescribeFields(engine::FieldTable<SetRandomWeightedFloatWithCooldown>& fields);
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

// Registers the behaviours above (and BroadcastMessageOnEnter) by class name.
void RegisterStateBehaviours(engine::StateMachineBehaviourRegistry& registry);

} // namespace Ostrel::Common::StateBehaviours

namespace Ostrel {

// On entering the state: sends `methodName` to the animated object and
// everything below it; objects without such a method are skipped silently.
class BroadcastMessageOnEnter final : public engine::CloneableBehaviour<BroadcastMessageOnEnter> {
public:
    std::string methodName;

    static void DescribeFields(engine::FieldTable<BroadcastMessageOnEnter>& fields);
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

} // namespace Ostrel
