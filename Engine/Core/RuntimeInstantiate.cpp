/*
 * Deep-copies an object tree and places the copy. CloneTree builds every object and component with
 * building_ set, then an Instantiate overload links the root under a parent or into the active
 * scene and settles its pose. FinishInstantiate comes last: it remaps references, clears building_
 * and refreshes activation, which is the step that wakes the behaviours. That order lets Awake and
 * OnEnable see a complete, placed tree whose remapping has already run.
 */
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Runtime.h"

namespace engine {

GameObject& Runtime::CloneTree(const GameObject& original, CloneMap& map, std::vector<GameObject*>& created) {
    GameObject& copy = NewObject(original.name());
    copy.building_ = true;
    copy.activeSelf_ = original.activeSelf_;
    copy.layer_ = original.layer_;
    copy.tag_ = original.tag_;
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    // The map pairs each original with its copy, and created lists copies parent first;
    // FinishInstantiate needs both.
    map.Add(original, copy);
    created.push_back(&copy);
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> cloned;
        // Guarded has already logged a throw, so only a Clone that returned null needs its own
        // message below. Either way the rest of the tree is still copied.
        const bool copied = Guarded(original.name(), "Clone", [&] { cloned = component->Clone(); });
        if (!copied || !cloned) {
            if (copied)
                log_.Error(original.name(), "A component of '{}' gave no copy; the clone goes without it",
                           original.name());
            continue;
        }
        map.Add(*component, *cloned);
        copy.AttachComponent(std::move(cloned)); // no callbacks: the copy is still being built
    }
    for (const Transform* child : original.transform_.children()) {
        GameObject& childCopy = CloneTree(child->gameObject(), map, created);
        // Linked by hand instead of through Reparent, which would also touch scene roots and
        // refresh activation for a half-built tree.
        childCopy.transform_.parent_ = &copy.transform_;
        copy.transform_.children_.push_back(&childCopy.transform_);
    }
    return copy;
}

GameObject& Runtime::FinishInstantiate(GameObject& copy, const std::vector<GameObject*>& created,
                                       const CloneMap& map) {
    // Remapping waits until the whole tree exists, so a reference to an object cloned later still
    // finds its copy in the map.
    for (GameObject* object : created) {
        for (const auto& component : object->components_) {
            Component& part = *component;
            Guarded(object->name(), "RemapReferences", [&] { part.RemapReferences(map); });
        }
    }
    // Every flag is cleared before the refresh, because CollectActivationChanges counts a building
    // object as inactive and would leave it and its children asleep.
    for (GameObject* object : created)
        object->building_ = false;
    RefreshActivation(copy);
    return copy;
}

GameObject& Runtime::Instantiate(const GameObject& original) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), nullptr);
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent,
                                 bool instantiateInWorldSpace) {
    // A parent that is being destroyed or belongs to another engine instance counts as none, so
    // the copy becomes a top-level object.
    if (parent && (parent->gameObject().destroyStarted_ || &parent->gameObject().runtime() != this))
        parent = nullptr;
    CloneMap map;
    std::vector<GameObject*> created;
    // Cloning finishes before the copy is linked, so a parent inside the original's own tree does
    // not make the clone walk into its copy.
    GameObject& copy = CloneTree(original, map, created);
    const glm::vec3 worldPosition = original.transform().position();
    const glm::quat worldRotation = original.transform().rotation();
    if (parent) {
        copy.transform_.parent_ = parent;
        parent->children_.push_back(&copy.transform_);
        SetSceneRecursively(copy, parent->gameObject().scene());
        // CloneTree already copied the local pose, so the default needs no work. With unrotated,
        // unscaled parents, an original at local x 1 under x 5 lands at 11 under a parent at 10,
        // or stays at 6 in world space.
        if (instantiateInWorldSpace) {
            copy.transform_.SetPosition(worldPosition);
            copy.transform_.SetRotation(worldRotation);
        }
    } else {
        AddRoot(copy, EnsureActiveScene());
        SetSceneRecursively(copy, copy.scene());
        copy.transform_.localPosition_ = worldPosition;
        copy.transform_.localRotation_ = worldRotation;
    }
    return FinishInstantiate(copy, created, map);
}

GameObject& Runtime::Instantiate(const GameObject& original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
    if (parent && (parent->gameObject().destroyStarted_ || &parent->gameObject().runtime() != this))
        parent = nullptr;
    CloneMap map;
    std::vector<GameObject*> created;
    GameObject& copy = CloneTree(original, map, created);
    if (parent) {
        copy.transform_.parent_ = parent;
        parent->children_.push_back(&copy.transform_);
        SetSceneRecursively(copy, parent->gameObject().scene());
    } else {
        AddRoot(copy, EnsureActiveScene());
        SetSceneRecursively(copy, copy.scene());
    }
    // Position and rotation are world values, so they are set only after the parent link they are
    // measured against is in place.
    copy.transform_.SetPosition(position);
    copy.transform_.SetRotation(rotation);
    return FinishInstantiate(copy, created, map);
}

} // namespace engine
