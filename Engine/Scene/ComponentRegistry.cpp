/*
 * Stores component types and looks them up by scene-data name or by C++ type, with both maps
 * pointing into the entries that types_ owns.
 */
#include "Engine/Scene/ComponentRegistry.h"

namespace engine {

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> entry) {
    if (entry->name.empty())
        throw std::invalid_argument("A component type needs a name");
    if (byName_.count(entry->name) || byType_.count(entry->type))
        throw std::invalid_argument("Component type \"" + entry->name + "\" is registered twice");
    // The entry lives on the heap, so this reference and the map pointers stay valid when types_
    // grows.
    ComponentType& stored = *entry;
    types_.push_back(std::move(entry));
    byName_.emplace(stored.name, &stored);
    byType_.emplace(stored.type, &stored);
    return stored;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

} // namespace engine
