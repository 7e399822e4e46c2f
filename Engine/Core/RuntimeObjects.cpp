/*
 * Keeps the objects of a Runtime and carries them from registration through waking, ticking and
 * destruction. Activation changes are first written to the whole subtree and then delivered as
 * callbacks; enabled behaviours wait in pendingStart_ or pendingJoin_ until the start phase merges
 * them into tickList_, which the update phases walk. Game callbacks can disable, re-parent or free
 * nearly anything, so queued entries carry a handle that is checked against table_ before the
 * pointer is used. Flags such as awoken_ and enableDelivered_ are set before their callback runs,
 * which keeps nested calls from delivering it twice.
 */
#include "Engine/Core/Runtime.h"

#include <algorithm>

namespace engine {

// ---- Registration -----------------------------------------------------------

void Runtime::Register(Object& object) {
    object.table_ = table_;
    object.handle_ = table_->Add(&object);
    // Objects and components draw from the same counter, so one id names at most one of either and
    // FindByInstanceId can search both.
    object.instanceId_ = nextInstanceId_++;
}

void Runtime::Unregister(Object& object) {
    // From here on IsAlive is false for the handle, which is what lets queues and callback loops
    // skip a freed entry without touching its memory.
    table_->Remove(object.handle_);
}

Object* Runtime::FindByInstanceId(int instanceId) const {
    for (const auto& object : objects_) {
        if (object->instanceId() == instanceId)
            return object.get();
        for (const auto& component : object->components_) {
            if (component->instanceId() == instanceId)
                return component.get();
        }
    }
    return nullptr;
}

GameObject* Runtime::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->destroyStarted_ && object->name() == name)
            return object.get();
    }
    return nullptr;
}

GameObject& Runtime::NewObject(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    Register(object);
    // Records the object's slot in objects_, so FreeObject can remove it without a search.
    object.registryIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    return object;
}

GameObject& Runtime::CreateGameObject(std::string name, SceneId scene) {
    // The default id is not a valid scene, so it takes the same path as an unknown one and ends in
    // the active scene.
    if (!IsSceneValid(scene))
        scene = EnsureActiveScene();
    GameObject& object = NewObject(std::move(name));
    AddRoot(object, scene);
    // Set directly, because a new top-level object has no parent to hold it inactive and no
    // behaviours that would need waking.
    object.activeInHierarchy_ = true;
    return object;
}

void Runtime::OnComponentAttached(GameObject& object, Component& component) {
    component.gameObject_ = &object;
    Register(component);
    if (!component.isBehaviour_)
        return;
    auto& behaviour = static_cast<Behaviour&>(component);
    // The order is read once and stored; the sorts use this stored value. sequence_ breaks ties in
    // the order of attachment.
    behaviour.executionOrder_ = behaviour.ExecutionOrder();
    behaviour.sequence_ = nextSequence_++;
    // On an inactive object nothing is delivered yet; RunActivation wakes the behaviour when the
    // object becomes active.
    if (!object.activeInHierarchy_)
        return;
    // Awake may destroy the behaviour or its whole object at once: nothing of
    // either is read after it unless both are still alive.
    const Ref<GameObject> objectAlive(&object);
    const Ref<Component> behaviourAlive(&component);
    DeliverAwake(behaviour);
    if (!objectAlive || !behaviourAlive)
        return;
    // Awake may have disabled the behaviour or deactivated its object, so both are checked again
    // before OnEnable.
    if (behaviour.enabled_ && object.activeInHierarchy_ && behaviour.IsAlive())
        DeliverEnable(behaviour);
}

// ---- Hierarchy --------------------------------------------------------------

bool Runtime::Reparent(Transform& child, Transform* parent, bool worldPositionStays) {
    GameObject& object = child.gameObject();
    if (child.parent_ == parent)
        return false;
    if (parent && &parent->gameObject().runtime() != this) {
        log_.Error(kLogSource, "Cannot parent '{}' under an object of another engine instance",
                   object.name());
        return false;
    }
    if (object.destroyStarted_) {
        log_.Error(kLogSource, "Cannot re-parent '{}': it is being destroyed", object.name());
        return false;
    }
    // A cycle must be kept out, since CollectSubtree and CollectActivationChanges recurse through
    // children and would not end.
    if (parent && parent->IsChildOf(child)) {
        log_.Error(kLogSource, "Cannot parent '{}' under '{}': it would be its own ancestor", object.name(),
                   parent->gameObject().name());
        return false;
    }
    if (parent && parent->gameObject().destroyStarted_) {
        log_.Error(kLogSource, "Cannot parent '{}' under '{}': that object is being destroyed", object.name(),
                   parent->gameObject().name());
        return false;
    }
    // The world values depend on the old parent chain, so they are read before any link changes.
    const glm::vec3 worldPosition = child.position();
    const glm::quat worldRotation = child.rotation();
    const glm::vec3 worldScale = child.lossyScale();

    if (child.parent_) {
        auto& siblings = child.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
    } else {
        RemoveRoot(object);
    }
    child.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&child);
        SetSceneRecursively(object, parent->gameObject().scene());
    } else {
        // An object that loses its parent becomes a root of the scene it is already in, and goes
        // to the active scene only if that one is gone.
        const SceneId scene = IsSceneValid(object.scene()) ? object.scene() : EnsureActiveScene();
        AddRoot(object, scene);
    }

    if (worldPositionStays) {
        child.SetPosition(worldPosition);
        child.SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // Local scale is world scale over parent scale per axis: 2 under a parent of 4 gives 0.5.
        // A parent axis of 0 gives 0 instead of a division by zero.
        auto divide = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
        child.localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                             divide(worldScale.z, parentScale.z)};
    }
    // The new parent may differ in activity from the old one, so enable or disable callbacks can
    // run here, after links, scene and pose are settled.
    RefreshActivation(object);
    return true;
}

// ---- Activation -------------------------------------------------------------

void Runtime::CollectActivationChanges(GameObject& object, bool parentActive,
                                       std::vector<GameObject*>& activated,
                                       std::vector<GameObject*>& deactivated) {
    // Flags for the whole subtree are updated before any callback runs, and only objects whose
    // state changed are listed, parents first. Deactivating A above a child B that was already off
    // lists A alone.
    const bool active = parentActive && object.activeSelf_ && !object.building_ && !object.destroyStarted_;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        (active ? activated : deactivated).push_back(&object);
    }
    for (Transform* child : object.transform().children()) {
        CollectActivationChanges(child->gameObject(), active, activated, deactivated);
    }
}

void Runtime::RefreshActivation(GameObject& object) {
    const GameObject* parent = object.parent();
    // A top-level object has no parent to hold it back, so its own flags decide.
    const bool parentActive = parent ? parent->activeInHierarchy_ : !object.building_;
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    CollectActivationChanges(object, parentActive, activated, deactivated);
    RunActivation(activated, deactivated);
}

// Delivers the callbacks for flags that are already written: routines stop first, then disables,
// then awakes and enables. A callback may switch the same objects again through a nested call, so
// activeInHierarchy_ is re-read before each delivery and an entry that no longer matches is
// skipped.
void Runtime::RunActivation(const std::vector<GameObject*>& activated,
                            const std::vector<GameObject*>& deactivated) {
    // Both lists are read before any callback runs: a callback may free objects.
    auto behavioursOf = [](const std::vector<GameObject*>& objects) {
        std::vector<PendingBehaviour> found;
        for (GameObject* object : objects) {
            for (const auto& component : object->components_) {
                if (component->isBehaviour_)
                    found.push_back({static_cast<Behaviour*>(component.get()), component->handle_});
            }
        }
        return found;
    };
    const std::vector<PendingBehaviour> leaving = behavioursOf(deactivated);
    std::vector<PendingBehaviour> arriving = behavioursOf(activated);
    // The stable sort keeps hierarchy order among equals: orders 0, -5, 0 run as -5, then the two
    // zeros parent first. Behaviours being disabled are not sorted.
    std::stable_sort(arriving.begin(), arriving.end(),
                     [](const PendingBehaviour& a, const PendingBehaviour& b) {
                         return a.behaviour->executionOrder_ < b.behaviour->executionOrder_;
                     });

    // Stopping routines runs no game code, so the objects are still there.
    for (GameObject* object : deactivated) {
        if (!object->activeInHierarchy_)
            StopAllRoutinesOf(*object);
    }
    for (const auto& entry : leaving) {
        if (!table_->IsAlive(entry.handle))
            continue;
        Behaviour& behaviour = *entry.behaviour;
        if (!behaviour.gameObject().activeInHierarchy_)
            DeliverDisable(behaviour);
    }
    for (const auto& entry : arriving) {
        if (!table_->IsAlive(entry.handle))
            continue;
        Behaviour& behaviour = *entry.behaviour;
        if (!behaviour.gameObject().activeInHierarchy_)
            continue;
        // Each behaviour gets its OnEnable directly after its own Awake, so one later in the order
        // may not be awake yet when an earlier OnEnable runs.
        DeliverAwake(behaviour);
        if (!table_->IsAlive(entry.handle))
            continue;
        if (behaviour.enabled_ && behaviour.gameObject().activeInHierarchy_)
            DeliverEnable(behaviour);
    }
}

// ---- Behaviour callbacks ----------------------------------------------------

void Runtime::DeliverAwake(Behaviour& behaviour) {
    if (behaviour.awoken_)
        return;
    // Set before the call, so an Awake that toggles its own object is not entered again, and one
    // that throws is not retried.
    behaviour.awoken_ = true;
    Guarded(behaviour.name(), "Awake", [&] { behaviour.Awake(); });
}

void Runtime::DeliverEnable(Behaviour& behaviour) {
    // enableDelivered_ pairs the callbacks: a second OnEnable needs an OnDisable in between, and
    // DeliverDisable does nothing without an earlier OnEnable.
    if (behaviour.enableDelivered_ || behaviour.destroyStarted_)
        return;
    behaviour.enableDelivered_ = true;
    // Queue first: OnEnable may disable it again, which the queue tolerates.
    if (!behaviour.started_) {
        // Disabling does not take the entry out of the queue, so this flag stops a disable and
        // re-enable before the start phase from queueing it twice.
        if (!behaviour.startQueued_) {
            behaviour.startQueued_ = true;
            pendingStart_.push_back({&behaviour, behaviour.handle_});
        }
    } else if (!behaviour.inTickList_) {
        // A behaviour that has already started skips Start and only rejoins the tick list, at the
        // next start phase. Enabled again during Update, it is first updated in the next frame.
        pendingJoin_.push_back({&behaviour, behaviour.handle_});
    }
    Guarded(behaviour.name(), "OnEnable", [&] { behaviour.OnEnable(); });
}

void Runtime::DeliverDisable(Behaviour& behaviour) {
    if (!behaviour.enableDelivered_)
        return;
    behaviour.enableDelivered_ = false;
    // Taken off the tick list before the callback, so it gets no further update even if OnDisable
    // throws.
    RemoveFromTickList(behaviour);
    Guarded(behaviour.name(), "OnDisable", [&] { behaviour.OnDisable(); });
}

void Runtime::OnBehaviourEnabledChanged(Behaviour& behaviour) {
    if (behaviour.destroyStarted_)
        return;
    GameObject& object = behaviour.gameObject();
    if (behaviour.enabled_) {
        // Enabling on an inactive object only leaves the flag set; RunActivation reads it when the
        // object becomes active.
        if (!object.activeInHierarchy_)
            return;
        DeliverAwake(behaviour);
        if (behaviour.IsAlive() && behaviour.enabled_ && object.activeInHierarchy_)
            DeliverEnable(behaviour);
    } else {
        DeliverDisable(behaviour);
    }
}

void Runtime::RemoveFromTickList(Behaviour& behaviour) {
    if (!behaviour.inTickList_)
        return;
    behaviour.inTickList_ = false;
    // The slot becomes a hole instead of being erased, so a running walk and the other stored
    // indices stay right. Removing B from [A, B, C] leaves [A, null, C], with C still at index 2.
    tickList_[behaviour.tickIndex_] = nullptr;
    ++tickHoles_;
}

void Runtime::CompactTickList() {
    // Moving entries under a running walk would make it skip some, so the holes stay until a call
    // made outside any walk.
    if (tickWalkDepth_ > 0)
        return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < tickList_.size(); ++read) {
        Behaviour* behaviour = tickList_[read];
        if (!behaviour)
            continue;
        // Entries slide down over the holes in order: [A, null, C] becomes [A, C] and C's index
        // drops from 2 to 1.
        behaviour->tickIndex_ = write;
        tickList_[write++] = behaviour;
    }
    tickList_.resize(write);
    tickHoles_ = 0;
}

// Calls Start on queued behaviours, batch by batch until none are left, then moves everything
// started and still enabled into the sorted tick list. Nothing else adds to that list, so
// RunUpdatePhase can rely on it not growing.
void Runtime::RunStartPhase() {
    // Start runs in execution order; a Start that enables more behaviours gets
    // them started in this same phase.
    while (!pendingStart_.empty()) {
        std::vector<PendingBehaviour> batch;
        // Swapped out so that behaviours enabled by a Start land in a fresh queue and not in the
        // vector being walked.
        batch.swap(pendingStart_);
        // Drop entries whose behaviour is gone before the sort reads them.
        batch.erase(std::remove_if(batch.begin(), batch.end(),
                                   [this](const PendingBehaviour& p) { return !table_->IsAlive(p.handle); }),
                    batch.end());
        std::stable_sort(batch.begin(), batch.end(),
                         [](const PendingBehaviour& a, const PendingBehaviour& b) {
                             return a.behaviour->executionOrder_ < b.behaviour->executionOrder_;
                         });
        for (const auto& entry : batch) {
            if (!table_->IsAlive(entry.handle))
                continue;
            Behaviour& behaviour = *entry.behaviour;
            // Cleared even when the entry is skipped below, so a behaviour disabled before its
            // Start is queued again the next time it is enabled.
            behaviour.startQueued_ = false;
            if (behaviour.started_ || !behaviour.enableDelivered_)
                continue;
            behaviour.started_ = true;
            // Queued before Start runs, so a Start that throws still leads to updates; one that
            // disables the behaviour is filtered out when joining.
            pendingJoin_.push_back(entry);
            Guarded(behaviour.name(), "Start", [&] { behaviour.Start(); });
        }
    }
    if (pendingJoin_.empty())
        return;

    std::vector<Behaviour*> joining;
    for (const auto& entry : pendingJoin_) {
        if (!table_->IsAlive(entry.handle))
            continue;
        Behaviour* behaviour = entry.behaviour;
        // The state is checked again because a behaviour may have been disabled since it was
        // queued, or queued twice by being disabled and enabled in between.
        if (behaviour->inTickList_ || !behaviour->enableDelivered_ || !behaviour->started_)
            continue;
        behaviour->inTickList_ = true; // also keeps a duplicate entry out
        joining.push_back(behaviour);
    }
    pendingJoin_.clear();
    if (joining.empty())
        return;
    auto before = [](const Behaviour* a, const Behaviour* b) {
        // Sequence numbers are unique, so this is a strict total order and the plain sort gives
        // the same result each time.
        return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                        : a->sequence_ < b->sequence_;
    };
    std::sort(joining.begin(), joining.end(), before);
    // The comparison and the index loop below dereference every entry, so the holes must be gone
    // first.
    CompactTickList();
    const std::size_t middle = tickList_.size();
    tickList_.insert(tickList_.end(), joining.begin(), joining.end());
    // Both halves are sorted, so a merge is needed only if the first newcomer belongs before the
    // last old entry. With orders [0, 10], a joining 5 merges to [0, 5, 10], while a joining 20
    // simply stays at the end.
    if (middle > 0 && before(tickList_[middle], tickList_[middle - 1])) {
        std::inplace_merge(tickList_.begin(), tickList_.begin() + static_cast<std::ptrdiff_t>(middle),
                           tickList_.end(), before);
    }
    // A merge can shift old entries too, so every index is rewritten; RemoveFromTickList depends
    // on them.
    for (std::size_t i = 0; i < tickList_.size(); ++i)
        tickList_[i]->tickIndex_ = i;
}

void Runtime::RunUpdatePhase(bool late) {
    // While this is above zero CompactTickList leaves the list alone, so index i keeps its meaning
    // during callbacks.
    ++tickWalkDepth_;
    // Joining happens only at the start phase, so the list does not grow here;
    // removals leave holes.
    const std::size_t count = tickList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read afresh at each step: a behaviour disabled or freed by an earlier callback has left
        // a null here and is skipped in this same phase.
        Behaviour* behaviour = tickList_[i];
        if (!behaviour)
            continue;
        auto name = [behaviour]() -> const std::string& { return behaviour->name(); };
        if (late)
            Guarded(name, "LateUpdate", [behaviour] { behaviour->LateUpdate(); });
        else
            Guarded(name, "Update", [behaviour] { behaviour->Update(); });
    }
    --tickWalkDepth_;
}

// ---- Destruction ------------------------------------------------------------

void Runtime::Destroy(GameObject& object) {
    if (object.destroyRequested_)
        return;
    object.destroyRequested_ = true;
    // The queue holds a Ref, so an object freed before the destroy point reads as null there and
    // is passed over.
    destroyQueue_.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
    if (component.destroyRequested_)
        return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Runtime::ProcessDestroyQueue() {
    // Destroy callbacks may ask for more destruction: it happens in this pass.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out because callbacks may queue more while this batch is walked; the outer loop
        // picks those up.
        components.swap(componentDestroyQueue_);
        for (const auto& component : components) {
            if (Component* alive = component.Get())
                DestroyImmediate(*alive);
        }
        std::vector<Ref<GameObject>> objects;
        // Taken only after the components are done, so an object queued by a component's OnDestroy
        // is freed in this same round.
        objects.swap(destroyQueue_);
        for (const auto& object : objects) {
            if (GameObject* alive = object.Get())
                DestroyImmediate(*alive);
        }
    }
}

void Runtime::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        CollectSubtree(child->gameObject(), out);
}

// Tears down a whole subtree in stages: mark it, run the disable callbacks, run the destroy
// callbacks, unlink it, then free it. All memory stays in place until the callbacks are over, so
// they can still reach one another's objects.
void Runtime::DestroyImmediate(GameObject& object) {
    if (object.destroyStarted_)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marked before any callback, so a nested DestroyImmediate on a member returns at once,
    // Reparent refuses to move a member or add to one, and no member can be activated again.
    for (GameObject* member : subtree) {
        member->destroyRequested_ = true;
        member->destroyStarted_ = true;
    }
    const Ref<GameObject> self(&object);

    // Disable callbacks for what was active, then destroy callbacks for every
    // behaviour that woke.
    std::vector<GameObject*> deactivated;
    for (GameObject* member : subtree) {
        if (member->activeInHierarchy_) {
            member->activeInHierarchy_ = false;
            deactivated.push_back(member);
        }
    }
    RunActivation({}, deactivated);
    std::vector<PendingBehaviour> woken;
    for (GameObject* member : subtree) {
        for (const auto& component : member->components_) {
            // A behaviour that never woke gets no OnDestroy, as it had no Awake to undo.
            if (component->isBehaviour_ && static_cast<Behaviour*>(component.get())->awoken_) {
                woken.push_back({static_cast<Behaviour*>(component.get()), component->handle_});
            }
        }
    }
    for (const auto& entry : woken) {
        // An earlier callback may have destroyed this component on its own, in which case its
        // OnDestroy has already been handled.
        if (!table_->IsAlive(entry.handle) || entry.behaviour->destroyStarted_)
            continue;
        entry.behaviour->destroyStarted_ = true;
        Guarded(entry.behaviour->name(), "OnDestroy", [&] { entry.behaviour->OnDestroy(); });
    }
    if (!self)
        return; // a callback freed it already

    // Unlink from the hierarchy, then free children before parents.
    if (Transform* parent = object.transform().parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform()), siblings.end());
        object.transform().parent_ = nullptr;
    } else {
        RemoveRoot(object);
    }
    // Callbacks have run since the first list was made, so it is gathered again from the current
    // links. Walked backwards, a parent-first list [A, B, C] frees C, B, A.
    subtree.clear();
    CollectSubtree(object, subtree);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        FreeObject(**it);
}

void Runtime::FreeObject(GameObject& object) {
    for (const auto& component : object.components_) {
        if (component->isBehaviour_) {
            auto& behaviour = static_cast<Behaviour&>(*component);
            // The tick list holds raw pointers, so each behaviour must be out of it before its
            // memory goes.
            RemoveFromTickList(behaviour);
        }
        component->destroyStarted_ = true;
        Unregister(*component);
    }
    Unregister(object);
    const std::size_t index = object.registryIndex_;
    // The last object fills the gap, so removal takes constant time: freeing slot 1 of 5 moves
    // slot 4 into slot 1 and updates its index. The order of objects_ is therefore not creation
    // order.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->registryIndex_ = index;
    }
    objects_.pop_back(); // frees the object and its components
}

void Runtime::DestroyImmediate(Component& component) {
    if (component.destroyStarted_)
        return;
    component.destroyRequested_ = true;
    // destroyStarted_ is still false during OnDisable, so a nested DestroyImmediate from there
    // runs to the end and frees the component. This Ref then reads null and the outer call stops.
    const Ref<Component> self(&component);
    if (component.isBehaviour_) {
        auto& behaviour = static_cast<Behaviour&>(component);
        DeliverDisable(behaviour);
        if (!self)
            return;
        // Set before OnDestroy, so destroying the component again from inside it returns at once,
        // and DeliverEnable refuses it from now on.
        behaviour.destroyStarted_ = true;
        if (behaviour.awoken_)
            Guarded(behaviour.name(), "OnDestroy", [&] { behaviour.OnDestroy(); });
        if (!self)
            return;
        RemoveFromTickList(behaviour);
    }
    StopRoutinesOwnedBy(component.gameObject(), component);
    component.destroyStarted_ = true;
    // Fetched while the component still exists; the owner is needed after that to erase it from
    // the list.
    GameObject& object = component.gameObject();
    Unregister(component);
    auto& components = object.components_;
    const auto found =
        std::find_if(components.begin(), components.end(),
                     [&](const std::unique_ptr<Component>& owned) { return owned.get() == &component; });
    if (found != components.end()) {
        // Erasing the owning pointer frees the component, so nothing may read it past this point.
        components.erase(found);
        ++object.componentsVersion_;
    }
}

} // namespace engine
