/*
 * Owns the registered asset types and indexes each one by its data name and by its C++ class. Both
 * registration routes end in Add, which fills the owning list first and then the two maps that
 * point into it.
 */
#include "Engine/Assets/TypeRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace engine {

void TypeRegistry::Add(AssetType entry) {
    // All the checks run before anything is stored, so a refused type leaves the registry
    // unchanged.
    if (entry.name.empty())
        throw std::invalid_argument("An asset type needs a name");
    if (byName_.count(entry.name))
        throw std::invalid_argument("Asset type \"" + entry.name + "\" is registered twice");
    if (byType_.count(entry.type))
        throw std::invalid_argument("Asset type \"" + entry.name +
                                    "\" names a class that is already registered as \"" +
                                    byType_.at(entry.type)->name + "\"");
    // Each entry has its own heap allocation, so the pointers held by the maps stay valid when the
    // vector grows.
    types_.push_back(std::make_unique<AssetType>(std::move(entry)));
    const AssetType* stored = types_.back().get();
    byName_.emplace(stored->name, stored);
    byType_.emplace(stored->type, stored);
}

const AssetType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const AssetType* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
    if (const AssetType* entry = Find(type))
        return entry->name;
    if (type == typeid(Asset))
        return "Asset";
    // The demangled name is allocated with malloc, hence std::free, which also accepts the null of
    // a failed call. On failure the raw type name is used.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& type : types_)
        names.push_back(type->name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
