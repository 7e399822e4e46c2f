/*
 * Turns the JSON of an animator controller into parameters, states, transitions and behaviours.
 * Register installs the create, bind and write functions; bind goes through ReadController, which
 * sends each key of "fields" to a field codec or to ReadStates and ReadBehaviours. Names that
 * point at other entries are resolved only after all keys are read, as the keys may come in any
 * order. The code after a Fail or Expected call relies on that call not returning, so a reader
 * added here must keep to that.
 */
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/FieldCodecs.h"

#include <set>

namespace engine {

// The strings are the keys used in the asset data, so changing one changes the file format. All
// three defaults are described for every parameter, whatever its type.
void AnimatorParameter::DescribeFields(FieldTable<AnimatorParameter>& fields) {
    fields.Add("name", &AnimatorParameter::name);
    fields.Add("type", &AnimatorParameter::type);
    fields.Add("defaultFloat", &AnimatorParameter::defaultFloat);
    fields.Add("defaultInt", &AnimatorParameter::defaultInt);
    fields.Add("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::DescribeFields(FieldTable<AnimatorCondition>& fields) {
    fields.Add("parameter", &AnimatorCondition::parameter);
    fields.Add("mode", &AnimatorCondition::mode);
    fields.Add("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::DescribeFields(FieldTable<AnimatorTransition>& fields) {
    fields.Add("from", &AnimatorTransition::from);
    fields.Add("to", &AnimatorTransition::to);
    fields.Add("conditions", &AnimatorTransition::conditions);
    // The test accepts 0 and rejects -0.5; it would also reject a NaN, since every ordered
    // comparison with NaN is false.
    fields.AddChecked(
        "minTimeInState", &AnimatorTransition::minTimeInState, [](float v) { return v >= 0.0f; },
        "a number of seconds of 0 or more");
}

// Scans in declaration order. The pointer goes into the parameters vector, so it is valid only
// until that vector changes.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

// Besides resolving names, this serves ReadStates as its test for duplicates, where a result of 0
// or more means the name is taken.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Appends to `out` in list order. An empty array is accepted and adds nothing.
void ReadBehaviours(const nlohmann::json& list, ReadContext& context,
                    const StateMachineBehaviourRegistry& registry,
                    std::vector<std::unique_ptr<StateMachineBehaviour>>& out) {
    if (!list.is_array()) {
        context.Expected("an array of behaviours", list);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Lives for one element, so that a failure inside the registry is reported under this
        // index.
        ReadContext::Scope scope(context, i);
        out.push_back(registry.Read(list[i], context));
    }
}

void ReadStates(const nlohmann::json& list, ReadContext& context,
                const StateMachineBehaviourRegistry& registry, AnimatorController& controller) {
    // An empty list is refused because defaultState starts as index 0, which must name a real
    // state.
    if (!list.is_array() || list.empty()) {
        context.Expected("an array of at least one state", list);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const nlohmann::json& state = list[i];
        if (!state.is_object()) {
            context.Expected("a state object", state);
        }
        // Filled apart from the controller and added only once its name has passed the checks
        // below.
        AnimatorState read;
        for (const auto& [key, value] : state.items()) {
            ReadContext::Scope field(context, key);
            if (key == "name") {
                FieldCodec<std::string>::Read(read.name, value, context);
            } else if (key == "behaviours") {
                ReadBehaviours(value, context, registry, read.behaviours);
            } else {
                context.Fail("unknown field \"" + key + "\"; known fields: name, behaviours");
            }
        }
        // Catches a missing "name" as well as an empty one, so it has to wait until the loop over
        // the keys is done. CheckTransitions relies on it: an empty "to" can then match no state.
        if (read.name.empty()) {
            context.Fail("a state needs a name");
        }
        // Runs before the state is added, or it would find itself. With Idle, Run, Idle, the third
        // entry finds index 0 and fails.
        if (controller.FindState(read.name) >= 0) {
            context.Fail("a second state named \"" + read.name + "\"");
        }
        // Derived from the final name and not accepted as a field, so name and hash cannot
        // disagree in the data.
        read.nameHash = Animator::StringToHash(read.name);
        // The state owns its behaviours through unique_ptr, so it can only be moved.
        controller.states.push_back(std::move(read));
    }
}

// Equals and NotEqual take an Int only: Equals on a Float parameter is refused, while Greater on
// it passes.
bool SuitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == AnimatorParameterType::Int;
    }
    return false;
}

// Needs the complete states and parameters. ReadController still holds its "fields" scope during
// the call, so the scopes opened here nest under it.
void CheckTransitions(const AnimatorController& controller, ReadContext& context) {
    ReadContext::Scope scope(context, "transitions");
    for (std::size_t i = 0; i < controller.transitions.size(); ++i) {
        ReadContext::Scope entry(context, i);
        const AnimatorTransition& transition = controller.transitions[i];
        // An empty "from" stands for any state and is not looked up.
        if (!transition.from.empty() && controller.FindState(transition.from) < 0) {
            context.Fail("\"from\" names no state: \"" + transition.from + "\"");
        }
        if (controller.FindState(transition.to) < 0) {
            context.Fail("\"to\" names no state: \"" + transition.to + "\"");
        }
        for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
            ReadContext::Scope condition(context, "conditions");
            ReadContext::Scope at(context, c);
            const AnimatorCondition& read = transition.conditions[c];
            const AnimatorParameter* parameter = controller.FindParameter(read.parameter);
            if (parameter == nullptr) {
                context.Fail("names no parameter: \"" + read.parameter + "\"");
            }
            // Dereferences the parameter, so the null check has to come first.
            if (!SuitsType(read.mode, parameter->type)) {
                context.Fail("the mode " + std::string(EnumName(read.mode)) + " does not suit the " +
                             std::string(EnumName(parameter->type)) + " parameter \"" + read.parameter +
                             "\"");
            }
        }
    }
}

void ReadController(AnimatorController& controller, const nlohmann::json& document, ReadContext& context,
                    const StateMachineBehaviourRegistry& registry) {
    const auto found = document.find("fields");
    if (found == document.end()) {
        context.Fail("an animator controller needs \"fields\" with at least one state");
    }
    ReadContext::Scope scope(context, "fields");
    const nlohmann::json& fields = *found;
    if (!fields.is_object()) {
        context.Expected("an object of fields", fields);
    }
    // Kept as text until the loop ends: nlohmann::json iterates object keys in sorted order, so
    // "defaultState" arrives before "states" and could not be looked up yet.
    std::string defaultState;
    bool hasStates = false;
    for (const auto& [key, value] : fields.items()) {
        ReadContext::Scope field(context, key);
        if (key == "parameters") {
            FieldCodec<std::vector<AnimatorParameter>>::Read(controller.parameters, value, context);
            std::set<std::string> names;
            for (const AnimatorParameter& parameter : controller.parameters) {
                // insert returns false in `second` for a name already in the set, so the second of
                // two parameters named "Speed" fails.
                if (parameter.name.empty() || !names.insert(parameter.name).second) {
                    context.Fail("parameter names must be given and differ: \"" + parameter.name + "\"");
                }
            }
        } else if (key == "defaultState") {
            FieldCodec<std::string>::Read(defaultState, value, context);
        } else if (key == "states") {
            ReadStates(value, context, registry, controller);
            hasStates = true;
        } else if (key == "transitions") {
            FieldCodec<std::vector<AnimatorTransition>>::Read(controller.transitions, value, context);
        } else if (key == "machineBehaviours") {
            ReadBehaviours(value, context, registry, controller.machineBehaviours);
        } else {
            context.Fail(
                "unknown field \"" + key +
                "\"; known fields: parameters, defaultState, states, transitions, machineBehaviours");
        }
    }
    if (!hasStates) {
        context.Fail("an animator controller needs \"states\" with at least one state");
    }
    // Without a default state the index stays 0, the first state in the list.
    if (!defaultState.empty()) {
        const int index = controller.FindState(defaultState);
        if (index < 0) {
            ReadContext::Scope field(context, "defaultState");
            context.Fail("names no state: \"" + defaultState + "\"");
        }
        controller.defaultState = static_cast<std::size_t>(index);
    }
    CheckTransitions(controller, context);
}

} // namespace

void AnimatorController::Register(TypeRegistry& assets, const StateMachineBehaviourRegistry& behaviours) {
    AssetType entry;
    entry.name = "AnimatorController";
    entry.type = typeid(AnimatorController);
    entry.create = [] { return std::make_unique<AnimatorController>(); };
    entry.bind = [&behaviours](Asset& asset, const nlohmann::json& document, ReadContext& context) {
        // The cast holds because `create` in this same entry makes an AnimatorController.
        ReadController(static_cast<AnimatorController&>(asset), document, context, behaviours);
    };
    entry.write = [](const Asset& asset) {
        const auto& controller = static_cast<const AnimatorController&>(asset);
        nlohmann::json stateList = nlohmann::json::array();
        for (const AnimatorState& state : controller.states) {
            // Writes only the number of behaviours of a state, so two behaviours appear as 2.
            stateList.push_back({{"name", state.name}, {"behaviours", state.behaviours.size()}});
        }
        // at() throws std::out_of_range on a controller without states; one that was read
        // successfully has at least one.
        return nlohmann::json{
            {"parameters", FieldCodec<std::vector<AnimatorParameter>>::Write(controller.parameters)},
            {"defaultState", controller.states.at(controller.defaultState).name},
            {"states", std::move(stateList)},
            {"transitions", FieldCodec<std::vector<AnimatorTransition>>::Write(controller.transitions)}};
    };
    assets.RegisterCustom(std::move(entry));
}

} // namespace engine
