#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/ReadContext.h"
#include "Engine/Core/EnumNames.h"

#include <glm/fwd.hpp>
#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// How a value of type V is read from and written to JSON. Specialised in
// FieldCodecs.h for the engine's field types; modules add their own.
template <typename V>
struct FieldCodec;

// What kind of value a field holds, for tools that list fields.
enum class FieldKind { Bool, Int, Float, String, Enum, Vector, AssetReference, Record, List, Object, Other };

template <typename T>
class FieldTable;

// A type with serialized fields declares them once, next to its definition:
//
//   struct ShipConfig : engine::Asset {
//     float speed = 4.0f;  // the default, used when the data leaves it out
//     static void DescribeFields(engine::FieldTable<ShipConfig>& f) {
//       f.Add("speed", &ShipConfig::speed, "Sailing speed, units per second");
//     }
//   };
template <typename T>
concept HasFields = requires(FieldTable<T>& table) {
    T::DescribeFields(table);
};

// What a tool needs to show one field without knowing its type: its kind,
// the member names of an enumeration (in declaration order), the fields of a
// nested record and the number of components of a vector.
struct FieldShape {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::string tooltip;
    std::vector<std::string> choices;
    std::vector<FieldShape> nested;
    int components = 0;
};

template <typename V>
struct VectorComponents : std::integral_constant<int, 0> {};
template <glm::length_t N, typename S, glm::qualifier Q>
struct VectorComponents<glm::vec<N, S, Q>> : std::integral_constant<int, static_cast<int>(N)> {};

template <typename T>
struct Field {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::string tooltip;
    std::function<void(T&, const nlohmann::json&, ReadContext&)> read;
    std::function<nlohmann::json(const T&)> write;
    std::vector<std::string> choices;
    std::vector<FieldShape> nested;
    int components = 0;
};

template <typename T>
class FieldTable {
public:
    // The table of T, built once from T::DescribeFields.
    static const FieldTable& Of() requires HasFields<T> {
        static const FieldTable table = [] {
            FieldTable built;
            T::DescribeFields(built);
            return built;
        }();
        return table;
    }

    // A member of T or of one of its bases.
    template <typename V, typename C>
    requires std::derived_from<T, C>
    void Add(std::string name, V C::*member, std::string tooltip = {}) {
        fields_.push_back(Field<T>{std::move(name),
                                   FieldCodec<V>::kKind,
                                   std::move(tooltip),
                                   [member](T& object, const nlohmann::json& value, ReadContext& context) {
                                       FieldCodec<V>::Read(object.*member, value, context);
                                   },
                                   [member](const T& object) { return FieldCodec<V>::Write(object.*member); },
                                   {},
                                   {},
                                   0});
        DescribeShape<V>(fields_.back());
    }

    // A member whose value must also pass `accepts`; a value that does not is
    // an error naming the field and `expected` ("a number of seconds of 0 or
    // more"), and the member keeps what it held.
    template <typename V, typename C, typename Accepts>
    requires std::derived_from<T, C> && std::predicate<const Accepts&, const V&>
    void AddChecked(std::string name, V C::*member, Accepts accepts, std::string expected,
                    std::string tooltip = {}) {
        fields_.push_back(Field<T>{
            std::move(name),
            FieldCodec<V>::kKind,
            std::move(tooltip),
            [member, accepts, expected = std::move(expected)](T& object, const nlohmann::json& value,
                                                              ReadContext& context) {
                V read = object.*member;
                FieldCodec<V>::Read(read, value, context);
                if (!accepts(static_cast<const V&>(read)))
                    context.Expected(expected, value);
                object.*member = std::move(read);
            },
            [member](const T& object) { return FieldCodec<V>::Write(object.*member); },
            {},
            {},
            0});
        DescribeShape<V>(fields_.back());
    }

    // Takes over the fields a base class declares.
    template <typename Base>
    requires(std::derived_from<T, Base>&& HasFields<Base>) void Inherit() {
        for (const Field<Base>& field : FieldTable<Base>::Of().fields())
            fields_.push_back(
                Field<T>{field.name, field.kind, field.tooltip,
                         [read = field.read](T& object, const nlohmann::json& value, ReadContext& context) {
                             read(object, value, context);
                         },
                         [write = field.write](const T& object) { return write(object); }, field.choices,
                         field.nested, field.components});
    }

    const std::vector<Field<T>>& fields() const { return fields_; }
    std::vector<FieldShape> Shapes() const {
        std::vector<FieldShape> shapes;
        for (const auto& field : fields_)
            shapes.push_back(
                {field.name, field.kind, field.tooltip, field.choices, field.nested, field.components});
        return shapes;
    }
    const Field<T>* Find(std::string_view name) const {
        for (const auto& field : fields_)
            if (field.name == name)
                return &field;
        return nullptr;
    }

    // Reads a JSON object of fields into `object`: fields left out keep their
    // defaults; a key that names no field is an error.
    void Read(T& object, const nlohmann::json& data, ReadContext& context) const {
        if (!data.is_object())
            context.Expected("an object of fields", data);
        for (const auto& [key, value] : data.items()) {
            ReadContext::Scope scope(context, key);
            const Field<T>* field = Find(key);
            if (!field)
                context.Fail("unknown field \"" + key + "\"; known fields: " + Names());
            field->read(object, value, context);
        }
    }

    nlohmann::json Write(const T& object) const {
        nlohmann::json data = nlohmann::json::object();
        for (const auto& field : fields_)
            data[field.name] = field.write(object);
        return data;
    }

private:
    template <typename V>
    static void DescribeShape(Field<T>& field) {
        field.components = VectorComponents<V>::value;
        if constexpr (NamedEnum<V>) {
            for (const auto& entry : EnumEntries(V{}))
                field.choices.emplace_back(entry.first);
        } else if constexpr (HasFields<V> && !std::derived_from<V, Asset>) {
            field.nested = FieldTable<V>::Of().Shapes();
        }
    }

    std::string Names() const {
        std::string names;
        for (const auto& field : fields_)
            names += (names.empty() ? "" : ", ") + field.name;
        return names.empty() ? "(none)" : names;
    }

    std::vector<Field<T>> fields_;
};

} // namespace engine
