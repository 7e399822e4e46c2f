// The two listener operations of every listener component, written once.
#pragma once

#include "Engine/Ecs/Entity.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Ostrel::ListenerAccessors {

// Puts a fresh record holding `list` at the index: add when absent, replace
// (with the replaced notice) when present.
template <class TRecord, class TList>
void ReplaceList(ecs::Entity& entity, int index, const std::shared_ptr<TList>& list) {
    auto* record = entity.CreateComponent<TRecord>(index);
    record->value = list;
    entity.ReplaceComponent(index, record);
}

// Appends the listener to the entity's own list (made on the first add) and
// replaces the record with one holding that same list. A record handed in
// without a list is treated as an empty one.
template <class TRecord, class TListener>
void Add(ecs::Entity& entity, int index, TListener* listener) {
    std::shared_ptr<std::vector<TListener*>> list;
    if (entity.HasComponent(index)) {
        list = entity.Get<TRecord>(index).value;
    }
    if (!list) {
        list = std::make_shared<std::vector<TListener*>>();
    }
    list->push_back(listener);
    ReplaceList<TRecord>(entity, index, list);
}

// Removes the first entry that is this listener; then removes the component
// when asked to and the list is empty, else replaces it with the same list.
// Reading the record raises the entity-API error when the entity has none.
template <class TRecord, class TListener>
void Remove(ecs::Entity& entity, int index, TListener* listener, bool removeComponentWhenEmpty) {
    std::shared_ptr<std::vector<TListener*>> list = entity.Get<TRecord>(index).value;
    if (list) {
        const auto found = std::find(list->begin(), list->end(), listener);
        if (found != list->end()) {
            list->erase(found);
        }
    }
    if (removeComponentWhenEmpty && (!list || list->empty())) {
        entity.RemoveComponent(index);
        return;
    }
    if (!list) {
        list = std::make_shared<std::vector<TListener*>>();
    }
    ReplaceList<TRecord>(entity, index, list);
}

} // namespace Ostrel::ListenerAccessors
