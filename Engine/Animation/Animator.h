#pragma once

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;

// Runs an animator controller's state machine on its object: parameters set
// by name or by hash, one current state, and the behaviours of the states
// and of the machine. No clips are played and nothing is blended; a state is
// only a name with behaviours.
//
// The machine is entered when the animator starts (machine behaviours first,
// then the default state's) and left when it is disabled or destroyed (the
// current state's behaviours first). Once per frame, after the update
// callbacks, the first transition whose conditions hold is taken: the old
// state's behaviours hear the exit, then the new state's the enter; the
// triggers its conditions tested are consumed. A parameter that is not
// declared, or is set as another type, is warned about and changes nothing.
class Animator : public Cloneable<Animator, Behaviour>, public IInjectable {
public:
    static constexpr std::string_view kLogSource = "Animator";

    AssetRef<AnimatorController> controller;

    static void DescribeFields(FieldTable<Animator>& fields);

    Animator() = default;
    // A copy runs the same controller from its own start.
    Animator(const Animator& other);

    // The hash parameters and states are addressed by (FNV-1a of the name).
    static int StringToHash(std::string_view name);

    // Takes the component registry from the container, when one is bound:
    // messages reach the methods it names.
    void Inject(InjectContext& context) override;
    void SetMessageRegistry(const ComponentRegistry* registry) { messages_ = registry; }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);

    // Whether the machine is entered (started, enabled, with a controller).
    bool isRunning() const { return running_; }
    // Empty while not running.
    std::string_view currentStateName() const;
    int currentStateHash() const;
    bool IsInState(std::string_view name) const { return running_ && currentStateName() == name; }
    float timeInState() const { return timeInState_; }

    // Calls the method of that name without arguments on every component of
    // this object and of its active children that has it in the registry,
    // the object first, then its children depth first. Others are skipped
    // silently. Returns how many were called.
    int BroadcastMessage(std::string_view method);

    // This animator's copies of a state's behaviours (empty while not running).
    const std::vector<std::unique_ptr<StateMachineBehaviour>>& BehavioursOf(std::string_view state) const;

    // One step of the machine; the frame driver runs it after the update
    // callbacks of every frame.
    void Step();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Value {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };

    // A controller's transition with its names resolved once, at start.
    struct Transition {
        int from = -1; // -1: from any state
        int to = -1;
        float minTimeInState = 0.0f;
        // Each condition with the index of its parameter's value (-1 when undeclared).
        std::vector<std::pair<int, const AnimatorCondition*>> conditions;
    };

    void Begin();
    void End();
    Value* Find(int hash, AnimatorParameterType type, const char* operation);
    const Value* Find(int hash, AnimatorParameterType type, const char* operation) const;
    bool Holds(int valueIndex, const AnimatorCondition& condition) const;
    void ChangeState(int state);
    AnimatorStateInfo InfoOf(int state) const;
    template <typename F>
    void Tell(std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours, const char* what, F call);

    const ComponentRegistry* messages_ = nullptr;
    const AnimatorController* running_ = nullptr;
    std::vector<Value> values_;
    std::vector<Transition> transitions_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> stateBehaviours_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> machineBehaviours_;
    int current_ = -1;
    float timeInState_ = 0.0f;
    Connection ticker_;
};

} // namespace engine
