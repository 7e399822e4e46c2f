/*
 * Runs a controller's state machine for one object. Begin copies the parameters' defaults,
 * resolves names to indices, clones the behaviours and connects a ticker; Step then runs from that
 * ticker and takes at most one transition per call through ChangeState, until End disconnects it.
 * running_ is the shared sign of an active machine: current_ and the behaviour lists are indexed
 * only under it. Callbacks may stop the animator, so the code checks running_ again after telling
 * behaviours and before using more state.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/ComponentRegistry.h"

#include <cmath>

namespace engine {
namespace {

// Lets BehavioursOf return a reference even when there is nothing to return.
const std::vector<std::unique_ptr<StateMachineBehaviour>> kNoBehaviours;

std::string_view TypeName(AnimatorParameterType type) {
    return EnumName(type);
}

} // namespace

void Animator::DescribeFields(FieldTable<Animator>& fields) {
    fields.Add("controller", &Animator::controller);
}

// Running state is left out on purpose: the ticker's callback captures the source's this, and the
// behaviour clones belong to the source. The copy builds its own in Begin.
Animator::Animator(const Animator& other)
    : Cloneable(other)
    , controller(other.controller)
    , messages_(other.messages_) {}

// The cast to unsigned char matters: where char is signed, a byte of 0x80 or above would be
// sign-extended and give another hash. The multiplication wraps at 32 bits, and the result may be
// negative as an int.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261U;
    for (const char ch : name) {
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619U;
    }
    return static_cast<int>(hash);
}

void Animator::Inject(InjectContext& context) {
    // A container without a registry leaves one set earlier through SetMessageRegistry in place.
    if (const ComponentRegistry* registry = context.TryResolve<ComponentRegistry>()) {
        messages_ = registry;
    }
}

void Animator::Start() {
    Begin();
}

// Before Start has run this does nothing, and Start makes the first entry. Enabling again later
// enters the machine afresh, with default parameters and the default state.
void Animator::OnEnable() {
    if (hasStarted()) {
        Begin();
    }
}

void Animator::OnDisable() {
    End();
}

// After a disable the machine has already ended, and End returns at once.
void Animator::OnDestroy() {
    End();
}

// Does nothing while already running or without a controller. The order matters: parameters are
// filled first because conditions are resolved to indices into values_, and running_ is set before
// the enter callbacks so they can query the current state.
void Animator::Begin() {
    if (running_ != nullptr || !controller) {
        return;
    }
    const AnimatorController& machine = *controller;
    values_.clear();
    for (const AnimatorParameter& parameter : machine.parameters) {
        values_.push_back({StringToHash(parameter.name), parameter.type, parameter.defaultFloat,
                           parameter.defaultInt, parameter.defaultBool});
    }
    transitions_.clear();
    for (const AnimatorTransition& transition : machine.transitions) {
        // Both an empty name and an unknown one give a negative index, so the check below looks at
        // the name again to tell "any state" from a missing state.
        const int from = transition.from.empty() ? -1 : machine.FindState(transition.from);
        const int to = machine.FindState(transition.to);
        if (to < 0 || (from < 0 && !transition.from.empty())) {
            continue; // names no state (read controllers are checked): never taken
        }
        Transition& resolved = transitions_.emplace_back();
        resolved.from = from;
        resolved.to = to;
        resolved.minTimeInState = transition.minTimeInState;
        for (const AnimatorCondition& condition : transition.conditions) {
            const int hash = StringToHash(condition.parameter);
            int index = -1;
            // The loop stops at the first matching hash, the same parameter that Find picks.
            for (std::size_t i = 0; i < values_.size() && index < 0; ++i) {
                index = values_[i].hash == hash ? static_cast<int>(i) : -1;
            }
            // Keeps a pointer into the controller's own condition list, so that list must neither
            // move nor go away while the machine runs.
            resolved.conditions.emplace_back(index, &condition);
        }
    }
    // Behaviours are cloned so that animators sharing a controller do not share behaviour state.
    // OnEnable runs on the clone while running_ is still null, before any enter callback.
    const auto copy = [](const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours) {
        std::vector<std::unique_ptr<StateMachineBehaviour>> copies;
        for (const auto& behaviour : behaviours) {
            copies.push_back(behaviour->Clone());
            copies.back()->OnEnable();
        }
        return copies;
    };
    machineBehaviours_ = copy(machine.machineBehaviours);
    stateBehaviours_.clear();
    // One list per state, even an empty one, so that state indices also index stateBehaviours_.
    for (const AnimatorState& state : machine.states) {
        stateBehaviours_.push_back(copy(state.behaviours));
    }
    running_ = &machine;
    current_ = static_cast<int>(machine.defaultState);
    timeInState_ = 0.0f;
    // Connected before the behaviours are told: if one of them disables the animator, End can
    // disconnect this ticker.
    ticker_ = runtime().AddTicker(FramePhase::Tweens, *this, [this] { Step(); });
    Tell(machineBehaviours_, "entering its state machine",
         [this](StateMachineBehaviour& behaviour) { behaviour.OnStateMachineEnter(*this); });
    // A machine behaviour may have ended the animator just now, which empties stateBehaviours_.
    if (running_ != nullptr) {
        const AnimatorStateInfo info = InfoOf(current_);
        Tell(stateBehaviours_[static_cast<std::size_t>(current_)], "entering a state",
             [this, &info](StateMachineBehaviour& behaviour) { behaviour.OnStateEnter(*this, info); });
    }
}

// Can be called repeatedly; without a running machine it returns at once. Parameter values are not
// cleared, so they stay readable until the next Begin resets them.
void Animator::End() {
    if (running_ == nullptr) {
        return;
    }
    ticker_.Disconnect();
    // Taken while running_ is still set, since InfoOf reads the state through it.
    const AnimatorStateInfo info = InfoOf(current_);
    // Taken out first: a behaviour that disables the animator again finds it ended.
    auto states = std::move(stateBehaviours_);
    auto machine = std::move(machineBehaviours_);
    running_ = nullptr;
    Tell(states[static_cast<std::size_t>(current_)], "leaving a state",
         [this, &info](StateMachineBehaviour& behaviour) { behaviour.OnStateExit(*this, info); });
    Tell(machine, "leaving its state machine",
         [this](StateMachineBehaviour& behaviour) { behaviour.OnStateMachineExit(*this); });
    current_ = -1;
    timeInState_ = 0.0f;
}

template <typename F>
void Animator::Tell(std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours, const char* what,
                    F call) {
    for (const auto& behaviour : behaviours) {
        runtime().Guarded([this] { return std::string_view(name()); }, what, [&] { call(*behaviour); });
    }
}

// Needs a running machine and a valid state index. The time is the value at the moment of the
// call, so the info for a state being left holds how long it lasted.
AnimatorStateInfo Animator::InfoOf(int state) const {
    const AnimatorState& data = running_->states[static_cast<std::size_t>(state)];
    return {data.nameHash, data.name, timeInState_};
}

std::string_view Animator::currentStateName() const {
    return running_ != nullptr ? std::string_view(running_->states[static_cast<std::size_t>(current_)].name)
                               : std::string_view();
}

// Gives 0 while not running, so 0 cannot be relied on as a state's hash.
int Animator::currentStateHash() const {
    return running_ != nullptr ? running_->states[static_cast<std::size_t>(current_)].nameHash : 0;
}

// The reference points into the running machine's lists; End takes those away, so it should not be
// kept across a disable.
const std::vector<std::unique_ptr<StateMachineBehaviour>>&
Animator::BehavioursOf(std::string_view state) const {
    if (running_ == nullptr) {
        return kNoBehaviours;
    }
    const int index = running_->FindState(state);
    return index >= 0 ? stateBehaviours_[static_cast<std::size_t>(index)] : kNoBehaviours;
}

// The first parameter with the hash decides, and its type must match exactly: SetFloat on an Int
// parameter warns and gets null, with no conversion. Before the first Begin values_ is empty, so
// early sets are warned about and lost.
const Animator::Value* Animator::Find(int hash, AnimatorParameterType type, const char* operation) const {
    for (const Value& value : values_) {
        if (value.hash == hash) {
            if (value.type == type) {
                return &value;
            }
            runtime().log().Warning(kLogSource, "{}: {} of a {} parameter on '{}'", operation, TypeName(type),
                                    TypeName(value.type), gameObject().name());
            return nullptr;
        }
    }
    runtime().log().Warning(kLogSource, "{}: no parameter with hash {} on '{}'", operation, hash,
                            gameObject().name());
    return nullptr;
}

Animator::Value* Animator::Find(int hash, AnimatorParameterType type, const char* operation) {
    // The cast is valid because this overload runs on a non-const animator, whose values are not
    // const either.
    return const_cast<Value*>(static_cast<const Animator&>(*this).Find(hash, type, operation));
}

// The trigger stays set over frames until a transition that tests it is taken, or until
// ResetTrigger. Setting it twice before that counts once.
void Animator::SetTrigger(int hash) {
    if (Value* value = Find(hash, AnimatorParameterType::Trigger, "SetTrigger")) {
        value->boolValue = true;
    }
}

void Animator::ResetTrigger(int hash) {
    if (Value* value = Find(hash, AnimatorParameterType::Trigger, "ResetTrigger")) {
        value->boolValue = false;
    }
}

// Reading a Trigger this way also warns and gives false, although both types keep their state in
// boolValue.
bool Animator::GetBool(int hash) const {
    const Value* value = Find(hash, AnimatorParameterType::Bool, "GetBool");
    return value != nullptr && value->boolValue;
}

void Animator::SetBool(int hash, bool newValue) {
    if (Value* value = Find(hash, AnimatorParameterType::Bool, "SetBool")) {
        value->boolValue = newValue;
    }
}

// An unknown or differently typed parameter reads as 0, the same as a real 0 apart from the
// warning.
int Animator::GetInteger(int hash) const {
    const Value* value = Find(hash, AnimatorParameterType::Int, "GetInteger");
    return value != nullptr ? value->intValue : 0;
}

void Animator::SetInteger(int hash, int newValue) {
    if (Value* value = Find(hash, AnimatorParameterType::Int, "SetInteger")) {
        value->intValue = newValue;
    }
}

float Animator::GetFloat(int hash) const {
    const Value* value = Find(hash, AnimatorParameterType::Float, "GetFloat");
    return value != nullptr ? value->floatValue : 0.0f;
}

void Animator::SetFloat(int hash, float newValue) {
    if (Value* value = Find(hash, AnimatorParameterType::Float, "SetFloat")) {
        value->floatValue = newValue;
    }
}

bool Animator::Holds(int valueIndex, const AnimatorCondition& condition) const {
    // An undeclared parameter fails in every mode, even IfNot and NotEqual, so its transition is
    // not taken.
    if (valueIndex < 0) {
        return false;
    }
    const Value& value = values_[static_cast<std::size_t>(valueIndex)];
    // Ordering modes compare as float, so an Int of 3 is greater than a threshold of 2.5.
    const float number =
        value.type == AnimatorParameterType::Int ? static_cast<float>(value.intValue) : value.floatValue;
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return value.boolValue;
    case AnimatorConditionMode::IfNot:
        return !value.boolValue;
    case AnimatorConditionMode::Greater:
        return number > condition.threshold;
    case AnimatorConditionMode::Less:
        return number < condition.threshold;
    case AnimatorConditionMode::Equals:
        // Equality works on integers, with the threshold rounded to the nearest and halves away
        // from zero: 2.5 matches 3.
        return value.intValue == static_cast<int>(std::lround(condition.threshold));
    case AnimatorConditionMode::NotEqual:
        return value.intValue != static_cast<int>(std::lround(condition.threshold));
    }
    return false;
}

void Animator::Step() {
    if (running_ == nullptr || !isActiveAndEnabled()) {
        return;
    }
    // Time is added before the test. With steps of 0.25 and a minimum of 0.5, the first step after
    // entering is too early and the second passes.
    timeInState_ += runtime().time().deltaTime();
    // Transitions are tried in the controller's order, so an earlier one wins when several hold.
    for (const Transition& transition : transitions_) {
        // Only the any-state kind is kept from re-entering the current state. A transition from
        // state 1 to state 1 is allowed: it leaves, enters again and restarts the time.
        if (transition.from < 0 ? transition.to == current_ : transition.from != current_) {
            continue; // from another state, or from any state into the one it is in
        }
        if (timeInState_ < transition.minTimeInState) {
            continue;
        }
        // Without conditions this stays true, so such a transition is taken as soon as its minimum
        // time is reached.
        bool holds = true;
        for (const auto& [valueIndex, condition] : transition.conditions) {
            holds = holds && Holds(valueIndex, *condition);
        }
        if (!holds) {
            continue;
        }
        // Reached only when all conditions hold, so no index is -1 here and a trigger tested by a
        // failed transition stays set. Clearing before ChangeState lets a callback set the same
        // trigger again for a later step.
        for (const auto& [valueIndex, condition] : transition.conditions) {
            if (values_[static_cast<std::size_t>(valueIndex)].type == AnimatorParameterType::Trigger) {
                values_[static_cast<std::size_t>(valueIndex)].boolValue = false;
            }
        }
        ChangeState(transition.to);
        // Stops after one change. Callbacks may also have restarted the machine and rebuilt
        // transitions_, so the loop must not go on.
        return;
    }
}

void Animator::ChangeState(int state) {
    // Captured before current_ and the time change, so exit callbacks get the old state with its
    // full duration; enter callbacks get a time of 0.
    const AnimatorStateInfo leaving = InfoOf(current_);
    Tell(stateBehaviours_[static_cast<std::size_t>(current_)], "leaving a state",
         [this, &leaving](StateMachineBehaviour& behaviour) { behaviour.OnStateExit(*this, leaving); });
    if (running_ == nullptr) {
        return; // a behaviour stopped the animator
    }
    current_ = state;
    timeInState_ = 0.0f;
    const AnimatorStateInfo entering = InfoOf(current_);
    Tell(stateBehaviours_[static_cast<std::size_t>(current_)], "entering a state",
         [this, &entering](StateMachineBehaviour& behaviour) { behaviour.OnStateEnter(*this, entering); });
}

int Animator::BroadcastMessage(std::string_view method) {
    if (messages_ == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' cannot send \"{}\": no component registry was given",
                                gameObject().name(), method);
        return 0;
    }
    // The receivers are collected before any call, because a called method may add, remove or
    // destroy components. The references let the loop notice the destroyed ones.
    std::vector<Ref<Component>> receivers;
    for (Component* component : gameObject().GetComponentsInChildren<Component>()) {
        receivers.emplace_back(component);
    }
    int calls = 0;
    ReadContext context("message " + std::string(method));
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (component == nullptr) {
            continue; // destroyed by an earlier receiver
        }
        // Looked up by the component's dynamic type, not by the Component base.
        const ComponentType* type = messages_->Find(typeid(*component));
        const ComponentMethod* found = type != nullptr ? type->FindMethod(method) : nullptr;
        if (found == nullptr || found->argumentCount != 0) {
            continue;
        }
        // The method takes no arguments, so it is bound to an empty JSON array.
        const BoundCall call = found->bind(nlohmann::json::array(), context);
        // Counted before the call, so the result is the number of methods invoked, whatever their
        // outcome.
        ++calls;
        runtime().Guarded(kLogSource, method, [&] { call(*component); });
    }
    return calls;
}

} // namespace engine
