/*
 * Maps names to entries that can make an installer and fill it from JSON. Register captures the
 * concrete type in the entry's two functions, so a caller that has found an entry works with plain
 * Installer references: it calls create, then passes that object to bind.
 */
#pragma once

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"
#include "Engine/Di/Installer.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Installer types that scene data may place on a scene's container, by name,
// with their data fields:
//
//   installers.Register<ObjectPoolInstaller>("ObjectPoolInstaller");
//   // scene data: "installers": [{ "type": "ObjectPoolInstaller", "fields": { ... } }]
class InstallerRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Installer>()> create;
        std::function<void(Installer&, const nlohmann::json&, ReadContext&)> bind;
    };

    template <typename T>
    requires(std::derived_from<T, Installer>&& std::default_initializable<T>) void Register(
        std::string name) {
        if (entries_.count(name))
            throw std::invalid_argument("Installer type \"" + name + "\" is registered twice");
        Entry entry;
        entry.name = name;
        entry.create = [] { return std::make_unique<T>(); };
        // The cast relies on the installer having come from the same entry's create; one of
        // another type must not be passed. A type without described fields accepts only an empty
        // object.
        entry.bind = [name](Installer& installer, const nlohmann::json& fields, ReadContext& context) {
            if constexpr (HasFields<T>) {
                FieldTable<T>::Of().Read(static_cast<T&>(installer), fields, context);
            } else {
                if (!fields.is_object() || !fields.empty())
                    context.Expected("no fields (" + name + " has none)", fields);
            }
        };
        entries_.emplace(std::move(name), std::move(entry));
    }

    // Null when the name is unknown. The pointer stays valid as more types are registered, because
    // unordered_map does not move its elements.
    const Entry* Find(std::string_view name) const {
        auto it = entries_.find(std::string(name));
        return it == entries_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace engine
