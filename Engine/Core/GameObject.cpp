/*
 * Changes a scene object's own state and leaves the consequences to its Runtime. SetActive and
 * AttachComponent first update the object, then notify the Runtime, which therefore sees the new
 * state. Layer changes are checked and stay within the object tree.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime)
    , transform_(*this)
    , name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // Only the object's own flag changes here; activeInHierarchy_ is a separate flag.
    runtime_.RefreshActivation(*this);
}

void GameObject::SetLayer(int layer) {
    if (!LayerTable::IsValid(layer)) {
        runtime_.log().Error(Runtime::kLogSource, "Layer {} of '{}' is outside 0..31; kept {}", layer, name_,
                             layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    if (!LayerTable::IsValid(layer)) {
        // SetLayer logs the refusal once, and returning here keeps the children from repeating it.
        SetLayer(layer);
        return;
    }
    layer_ = layer;
    for (Transform* child : transform_.children())
        child->gameObject().SetLayerRecursively(layer);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component)
        throw std::invalid_argument("AttachComponent: no component given to '" + name_ + "'");
    // Taken before the move, which leaves the pointer empty.
    Component& added = *component;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // By now the component is in the list, so IndexOfComponent can already find it.
    runtime_.OnComponentAttached(*this, added);
    return added;
}

int GameObject::IndexOfComponent(const Component& component) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].get() == &component)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
