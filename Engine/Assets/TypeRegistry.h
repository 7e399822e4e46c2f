#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// One serialized field of an asset type, reachable without knowing the type:
// what a tool lists, reads and edits (values go through their JSON form).
struct FieldDescription {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::string tooltip;
    std::function<nlohmann::json(const Asset&)> get;
    // Throws AssetError and changes nothing when the value does not fit.
    std::function<void(Asset&, const nlohmann::json&, ReadContext&)> set;
    std::vector<std::string> choices; // of an enumeration
    std::vector<FieldShape> nested;   // of a nested record
    int components = 0;               // of a vector
};

// One registered asset type: its name in the data, how to make an object of
// it and how to bind a document to that object.
struct AssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Asset>()> create;
    // Binds a whole asset document to a new object; throws AssetError.
    std::function<void(Asset&, const nlohmann::json&, ReadContext&)> bind;
    // The object's fields as JSON (an object), for inspection.
    std::function<nlohmann::json(const Asset&)> write;
    std::vector<FieldDescription> fields;
};

// Maps type names in the data to the asset classes of the code. The game
// registers each of its configuration types once, by name:
//
//   registry.Register<ShipConfig>("ShipConfig");
//
// A type's fields come from its DescribeFields; a type without fields (a
// marker asset such as a signal) takes none.
class TypeRegistry {
public:
    template <typename T>
    requires(std::derived_from<T, Asset>&& std::default_initializable<T>) void Register(const std::string& name) {
        AssetType entry;
        entry.name = name;
        entry.type = typeid(T);
        entry.create = [] { return std::make_unique<T>(); };
        entry.bind = [name](Asset& asset, const nlohmann::json& document, ReadContext& context) {
            auto fields = document.find("fields");
            if (fields == document.end())
                return;
            ReadContext::Scope scope(context, "fields");
            if constexpr (HasFields<T>) {
                FieldTable<T>::Of().Read(static_cast<T&>(asset), *fields, context);
            } else {
                if (!fields->is_object() || !fields->empty())
                    context.Expected("no fields (" + name + " has none)", *fields);
            }
        };
        entry.write = [](const Asset& asset) -> nlohmann::json {
            if constexpr (HasFields<T>)
                return FieldTable<T>::Of().Write(static_cast<const T&>(asset));
            else
                return nlohmann::json::object();
        };
        if constexpr (HasFields<T>)
            for (const auto& field : FieldTable<T>::Of().fields())
                entry.fields.push_back(
                    {field.name, field.kind, field.tooltip,
                     [write = field.write](const Asset& asset) {
                         return write(static_cast<const T&>(asset));
                     },
                     [read = field.read](Asset& asset, const nlohmann::json& value, ReadContext& context) {
                         read(static_cast<T&>(asset), value, context);
                     },
                     field.choices, field.nested, field.components});
        Add(std::move(entry));
    }

    // Registers a type whose documents are not plain field objects (scene
    // templates, for instance): `bind` reads the whole document.
    void RegisterCustom(AssetType entry) { Add(std::move(entry)); }

    const AssetType* Find(std::string_view name) const;
    const AssetType* Find(std::type_index type) const;
    // The registered name, or the C++ name when the type is not registered.
    std::string NameOf(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    void Add(AssetType entry);

    std::vector<std::unique_ptr<AssetType>> types_;
    std::unordered_map<std::string, const AssetType*> byName_;
    std::unordered_map<std::type_index, const AssetType*> byType_;
};

} // namespace engine
