#pragma once

#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationQuitListener.h"
#include "_OstrelCommon/Scripts/Managers/SceneSingletonRegistry.h"

namespace Ostrel::Common {

// Base of a scene component of which one instance exists per type T (T is
// the subclass itself). The first instance that wakes while none is known
// becomes the instance and runs Initialize; any later one destroys its own
// scene object. The instance is forgotten when it is destroyed or the
// application quits. Reading Instance while none is known searches the live,
// active components of T, every time until one is found; HasInstance never
// searches.
template <typename T>
class Manager : public engine::Behaviour, public IApplicationQuitListener {
public:
    static T* Instance() {
        if (!_isInstanceCached || !_instance) {
            _instance = SceneSingletonRegistry<T>::FirstLive();
            _isInstanceCached = static_cast<bool>(_instance);
        }
        return _instance.Get();
    }
    static void Instance(T* value) {
        _instance = engine::Ref<T>(value);
        _isInstanceCached = static_cast<bool>(_instance);
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }

    // The quit step.
    void OnApplicationQuit() override { Instance(nullptr); }

protected:
    Manager() = default;
    Manager(const Manager& other)
        : engine::Behaviour(other) {}

    // The creation step.
    void Awake() override {
        T& self = static_cast<T&>(*this);
        SceneSingletonRegistry<T>::Add(self);
        if (SceneSingletonRegistry<T>::DestroyIfDuplicate(self, Instance())) {
            return;
        }
        Instance(&self);
        Initialize();
    }

    // The destroy step.
    void OnDestroy() override {
        T* self = static_cast<T*>(this);
        if (_instance.Get() == self)
            Instance(nullptr);
    }

    virtual void Initialize() {}

private:
    static inline engine::Ref<T> _instance;
    static inline bool _isInstanceCached = false;
};

} // namespace Ostrel::Common
