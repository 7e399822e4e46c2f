#pragma once

#include "Engine/Ecs/Entity.h"
#include "Engine/EcsEvents/ListenerList.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace ecs {

// The two listener operations of a listener record TRecord (a component whose
// `value` is a SharedListenerList<TListener>) at component index `index`.
// Both keep the entity's one list object and end with a replace (or remove) of
// the record, exactly as the plain accessors would.

// Appends the listener (no duplicate check) to the entity's list, making the
// list on the first registration, and replaces the record with that list. A
// null listener is refused: there would be nothing to call.
template <class TRecord, class TListener>
void AddListener(Entity& entity, int index, TListener* listener) {
    if (listener == nullptr) {
        throw std::invalid_argument("A null listener cannot be registered.");
    }
    SharedListenerList<TListener> list;
    if (entity.HasComponent(index)) {
        list = entity.Get<TRecord>(index).value;
    }
    if (!list) {
        list = std::make_shared<ListenerList<TListener>>();
    }
    list->emplace_back(*listener);
    auto* record = entity.CreateComponent<TRecord>(index);
    record->value = std::move(list);
    entity.ReplaceComponent(index, record);
}

// Removes the first registration of the listener (none: the list stays as it
// is); then removes the record when the list is empty and the flag says so,
// else replaces it with the same list. The entity must have the record.
template <class TRecord, class TListener>
void RemoveListener(Entity& entity, int index, const TListener* listener, bool removeComponentWhenEmpty) {
    SharedListenerList<TListener> list = entity.Get<TRecord>(index).value;
    if (!list) {
        list = std::make_shared<ListenerList<TListener>>();
    }
    if (listener != nullptr) {
        EraseFirstListener(*list, *listener);
    }
    if (removeComponentWhenEmpty && list->empty()) {
        entity.RemoveComponent(index);
        return;
    }
    auto* record = entity.CreateComponent<TRecord>(index);
    record->value = std::move(list);
    entity.ReplaceComponent(index, record);
}

} // namespace ecs
