#pragma once

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Animator;

// What a state behaviour is told about the state it is called for.
struct AnimatorStateInfo {
    int nameHash = 0;
    std::string_view name;
    // Scaled seconds spent in the state (0 on entering it).
    float timeInState = 0.0f;
};

// Behaviour placed on a state of an animator controller, or on its state
// machine. Each animator runs its own copies (made from the controller's),
// so a behaviour may keep state of its own. A throw from a step is logged by
// the animator and the other behaviours still run.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;

    // When the animator's copy is made, before any step.
    virtual void OnEnable() {}
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    // When the animator starts (enters its state machine) and stops.
    virtual void OnStateMachineEnter(Animator& /*animator*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/) {}
};

// Clone() through Derived's copy constructor.
template <typename Derived, typename Base = StateMachineBehaviour>
class CloneableBehaviour : public Base {
public:
    std::unique_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Behaviour types by the names controller data uses; each type's fields come
// from its DescribeFields, as an asset's do.
class StateMachineBehaviourRegistry {
public:
    using Factory =
        std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json&, ReadContext&)>;

    template <typename T>
    requires(std::derived_from<T, StateMachineBehaviour>&& std::default_initializable<T>) void Register(
        std::string name) {
        factories_[std::move(name)] = [](const nlohmann::json& fields, ReadContext& context) {
            auto behaviour = std::make_unique<T>();
            if constexpr (HasFields<T>) {
                FieldTable<T>::Of().Read(*behaviour, fields, context);
            } else if (!fields.is_object() || !fields.empty()) {
                context.Expected("no fields", fields);
            }
            return behaviour;
        };
    }

    // Reads {"type": name, "fields": {...}}; throws AssetError for an unknown
    // type or bad fields.
    std::unique_ptr<StateMachineBehaviour> Read(const nlohmann::json& data, ReadContext& context) const;

private:
    std::unordered_map<std::string, Factory> factories_;
};

} // namespace engine
