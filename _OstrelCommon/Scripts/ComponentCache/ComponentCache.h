#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <typeindex>
#include <unordered_map>

namespace Ostrel::Common {

// Component look-ups of scene objects, cached per object (by its instance
// id) and per requested type T (the type asked for, not the component's own).
// A look-up that found nothing is cached too, so it stays null even after
// such a component is added. Entries are never removed; each holds a weak
// handle, so a cached component that is destroyed reads as null.
class ComponentCache {
public:
    template <typename T>
    T* GetComponent(const engine::GameObject& sceneObject) {
        const auto object = _cache.find(sceneObject.instanceId());
        if (object != _cache.end()) {
            const auto entry = object->second.find(typeid(T));
            if (entry != object->second.end()) {
                return entry->second.identity ? static_cast<T*>(entry->second.pointer) : nullptr;
            }
        }
        return GetAndCacheComponent<T>(sceneObject);
    }

    template <typename T>
    T* GetAndCacheComponent(const engine::GameObject& sceneObject) {
        T* component = sceneObject.GetComponent<T>();
        CacheComponent<T>(sceneObject, component);
        return component;
    }

    template <typename T>
    void CacheComponent(const engine::GameObject& sceneObject) {
        GetAndCacheComponent<T>(sceneObject);
    }

    // Replaces the entry for T; `component` may be null.
    template <typename T>
    void CacheComponent(const engine::GameObject& sceneObject, T* component) {
        Entry entry;
        if (component != nullptr) {
            const auto* identity = dynamic_cast<const engine::Object*>(component);
            entry.identity = engine::Ref<const engine::Object>(*identity, identity);
            entry.pointer = component;
        }
        _cache[sceneObject.instanceId()].insert_or_assign(std::type_index(typeid(T)), entry);
    }

    std::size_t ObjectCount() const { return _cache.size(); }

private:
    struct Entry {
        engine::Ref<const engine::Object> identity;
        void* pointer = nullptr;
    };

    std::unordered_map<int, std::unordered_map<std::type_index, Entry>> _cache;
};

} // namespace Ostrel::Common
