#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationQuitListener.h"

#include <algorithm>
#include <vector>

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
            _instance = Search();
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
        T* self = static_cast<T*>(this);
        _registry.push_back(engine::Ref<T>(self));
        T* current = Instance();
        if (current != nullptr && current != self) {
            runtime().Destroy(gameObject());
            return;
        }
        Instance(self);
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
    // The first registered component that is still alive and active.
    static engine::Ref<T> Search() {
        std::erase_if(_registry, [](const engine::Ref<T>& entry) { return !entry; });
        for (const engine::Ref<T>& entry : _registry) {
            T* candidate = entry.Get();
            if (!candidate->destroyRequested() && candidate->gameObject().activeInHierarchy())
                return entry;
        }
        return {};
    }

    static inline engine::Ref<T> _instance;
    static inline bool _isInstanceCached = false;
    static inline std::vector<engine::Ref<T>> _registry;
};

} // namespace Ostrel::Common
