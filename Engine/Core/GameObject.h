#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneId.h"
#include "Engine/Core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

inline constexpr std::string_view kUntaggedTag = "Untagged";

// A scene object: a name, an active flag, a layer and a tag, one transform and
// an ordered list of components. Created, instantiated and destroyed through
// the Runtime, which owns it (scene by scene). Searches take any type a
// component derives from, interfaces included; disabled behaviours count.
class GameObject final : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Runtime& runtime() const { return runtime_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs enable or disable callbacks of this object and its children as their
    // active state in the hierarchy changes.
    void SetActive(bool active);

    // 0..31; other values are refused and logged.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer of this object and all below it.
    void SetLayerRecursively(int layer);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    SceneId scene() const { return scene_; }
    GameObject* parent() const;

    // Adds a component; when the object is active the component wakes and is
    // enabled at once, and starts at the next frame's start point.
    template <typename T, typename... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    std::size_t componentCount() const { return components_.size(); }
    // Changes whenever a component is added or removed, for caches of what an
    // object holds.
    std::uint32_t componentsVersion() const { return componentsVersion_; }
    Component& componentAt(std::size_t index) const { return *components_.at(index); }
    int IndexOfComponent(const Component& component) const;

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()))
                out.push_back(match);
        }
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its children depth first in sibling order. Without
    // includeInactive, objects not active in the hierarchy (and so everything
    // below them) are skipped.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (const Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        GetComponents(out);
        for (const Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents upwards.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object; object = object->parent()) {
            if (!includeInactive && !object->activeInHierarchy_)
                continue;
            if (T* found = object->GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* object = this; object; object = object->parent()) {
            if (!includeInactive && !object->activeInHierarchy_)
                continue;
            object->GetComponents(out);
        }
        return out;
    }

private:
    friend class Runtime;
    friend class Transform;

    Runtime& runtime_;
    Transform transform_;
    std::string name_;
    std::string tag_{kUntaggedTag};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<RoutineRecord> routines_;
    SceneId scene_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false;   // being put together by instantiation: no callbacks yet
    bool destroying_ = false; // immediate destruction under way
    std::size_t registryIndex_ = 0;
    std::uint32_t componentsVersion_ = 0;
};

} // namespace engine
