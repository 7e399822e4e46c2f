#pragma once

#include "Engine/Animation/StateMachineBehaviour.h"
#include "Engine/Assets/Asset.h"
#include "Engine/Assets/TypeRegistry.h"
#include "Engine/Core/EnumNames.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
inline constexpr std::pair<std::string_view, AnimatorParameterType> kAnimatorParameterTypes[] = {
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger}};
constexpr const auto& EnumEntries(AnimatorParameterType) {
    return kAnimatorParameterTypes;
}

// How a condition compares its parameter: If and IfNot test a bool or a
// trigger; the others compare a float or an int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
inline constexpr std::pair<std::string_view, AnimatorConditionMode> kAnimatorConditionModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
constexpr const auto& EnumEntries(AnimatorConditionMode) {
    return kAnimatorConditionModes;
}

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    static void DescribeFields(FieldTable<AnimatorParameter>& fields);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    static void DescribeFields(FieldTable<AnimatorCondition>& fields);
};

// A move from one state (or from any state, with `from` empty) to another
// when every condition holds and at least `minTimeInState` scaled seconds
// were spent in the state being left.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float minTimeInState = 0.0f;

    static void DescribeFields(FieldTable<AnimatorTransition>& fields);
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};

// A state machine of parameters, states and transitions, read from a
// configuration asset:
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Attack", "type": "Trigger"}],
//     "defaultState": "Idle",
//     "states": [{"name": "Idle", "behaviours": [{"type": "SetInt", "fields": {...}}]},
//                {"name": "Attack"}],
//     "transitions": [{"from": "Idle", "to": "Attack",
//                      "conditions": [{"parameter": "Attack", "mode": "If"}]}],
//     "machineBehaviours": []}}
//
// Transitions are tried in their order, those from the current state and
// those from any state alike. Reading checks that every name refers to
// something declared and that each condition suits its parameter's type.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> machineBehaviours;
    std::size_t defaultState = 0;

    const AnimatorParameter* FindParameter(std::string_view name) const;
    // The index of the state, or -1.
    int FindState(std::string_view name) const;

    // Registers the type "AnimatorController" with a reader that builds its
    // behaviours through `behaviours` (which must outlive the registry).
    static void Register(TypeRegistry& assets, const StateMachineBehaviourRegistry& behaviours);
};

} // namespace engine
