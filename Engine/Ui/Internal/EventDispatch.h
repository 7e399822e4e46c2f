#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

#include <vector>

namespace engine::detail {

// Whether a component takes events now: an enabled behaviour on an active
// object, or any other component on an active object.
inline bool TakesEvents(const Component& component) {
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component))
        return behaviour->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
}

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.componentAt(i);
        if (dynamic_cast<const Handler*>(&component) && TakesEvents(component))
            return true;
    }
    return false;
}

// The nearest object from `start` up its parents with a handler of the
// kind, or null.
template <typename Handler>
GameObject* FindHandlerObject(GameObject* start) {
    for (GameObject* object = start; object; object = object->parent()) {
        if (HasHandler<Handler>(*object))
            return object;
    }
    return nullptr;
}

// Calls `call` on every handler of the kind on `object`, in component order.
// The handlers are taken first and each is asked again before its call, so
// a handler that destroys or disables another (or the object) is safe; a
// handler that throws is logged and the others still run.
template <typename Handler, typename Call>
bool Execute(GameObject* object, Call call) {
    if (!object)
        return false;
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component& component = object->componentAt(i);
        if (dynamic_cast<Handler*>(&component))
            handlers.emplace_back(&component);
    }
    bool called = false;
    for (const Ref<Component>& handler : handlers) {
        Component* component = handler.Get();
        if (!component || !TakesEvents(*component))
            continue;
        component->runtime().Guarded(component->name(), "A pointer handler",
                                     [&] { call(*dynamic_cast<Handler*>(component)); });
        called = true;
    }
    return called;
}

// Bubbles an event: runs it on the nearest object with a handler of the
// kind; returns that object.
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
    GameObject* target = FindHandlerObject<Handler>(start);
    if (target)
        Execute<Handler>(target, call);
    return target;
}

} // namespace engine::detail
