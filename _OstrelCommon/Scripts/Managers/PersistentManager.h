#pragma once

#include "_OstrelCommon/Scripts/Managers/SceneSingletonRegistry.h"

namespace Ostrel::Common {

// Base of a scene component of which one instance exists per type T (T is
// the subclass itself) and is kept across scene loads: the first one to
// wake moves its object into the persistent scene and runs Initialize; any
// later one destroys its own scene object. The instance is held weakly:
// once it is destroyed, the next read of Instance searches the live, active
// components of T again. The game has no subclass.
template <typename T>
class PersistentManager : public engine::Behaviour {
public:
    static T* Instance() {
        if (!_instance) {
            _instance = SceneSingletonRegistry<T>::FirstLive();
        }
        return _instance.Get();
    }
    static void Instance(T* value) { _instance = engine::Ref<T>(value); }
    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    PersistentManager() = default;
    PersistentManager(const PersistentManager& other)
        : engine::Behaviour(other) {}

    // The creation step.
    void Awake() override {
        T& self = static_cast<T&>(*this);
        SceneSingletonRegistry<T>::Add(self);
        if (SceneSingletonRegistry<T>::DestroyIfDuplicate(self, Instance())) {
            return;
        }
        _instance = engine::Ref<T>(&self);
        // Only a top-level object can outlive its scene.
        engine::GameObject* top = &gameObject();
        while (top->parent() != nullptr) {
            top = top->parent();
        }
        runtime().DontDestroyOnLoad(*top);
        Initialize();
    }

    virtual void Initialize() {}

private:
    static inline engine::Ref<T> _instance;
};

} // namespace Ostrel::Common
