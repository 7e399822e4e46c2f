/*
 * Turns JSON values into typed members and back, one `FieldCodec` specialisation per kind of
 * field. `FieldTable::Add` picks the codec from the member's type, takes its `kKind` for tools and
 * wraps its `Read` and `Write` in the field's closures. Codecs for vectors, lists, records and
 * pointers hand their parts on to other codecs or to a `FieldTable`, adding the index or key to
 * the `ReadContext` so that an error names the exact value. A target is assigned only once its
 * whole value has passed, so a failed read leaves the member as it was.
 */
#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"
#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Rect.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// JSON forms of the field types: bool, integers and floats as JSON numbers
// (an integer field refuses fractions and values out of its range), strings,
// enumerations by member name (or number), vectors as arrays of 2 to 4
// numbers, lists as arrays, nested records as objects of their fields, asset
// references as the asset's id or null. A shared pointer to an asset type is
// a reference too, which shares nothing: the database owns the asset for its
// life and the pointer names it by identity. A shared pointer to a nested
// record owns its record, so the record keeps its address while its holder
// lives.

namespace engine {

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kKind = FieldKind::Bool;
    static void Read(bool& out, const nlohmann::json& value, ReadContext& context) {
        // No conversion is tried: 0, 1 and "true" are all refused.
        if (!value.is_boolean())
            context.Expected("true or false", value);
        out = value.get<bool>();
    }
    static nlohmann::json Write(bool value) { return value; }
};

template <std::integral V>
requires(!std::same_as<V, bool>) struct FieldCodec<V> {
    static constexpr FieldKind kKind = FieldKind::Int;
    static void Read(V& out, const nlohmann::json& value, ReadContext& context) {
        // This test must come first: `is_number_integer` also holds for unsigned values, and
        // reading 18446744073709551615 as `long long` would give -1. The parser stores integers
        // without a minus sign as unsigned, so ordinary non-negative data takes this branch. With
        // an 8-bit unsigned field, 300 exceeds 255 and is refused before the cast could turn it
        // into 44.
        if (value.is_number_unsigned()) {
            auto number = value.get<unsigned long long>();
            if (number > static_cast<unsigned long long>(std::numeric_limits<V>::max()))
                context.Expected("an integer that fits the field", value);
            out = static_cast<V>(number);
        } else if (value.is_number_integer()) {
            // Reached by negative numbers, and by non-negative ones in a document built in code
            // from signed integers.
            auto number = value.get<long long>();
            if constexpr (std::is_unsigned_v<V>) {
                if (number < 0)
                    context.Expected("a non-negative integer", value);
                // The sign is already checked, so the cast keeps the value. The upper bound still
                // matters here: a signed 300 meant for an 8-bit unsigned field passes the test
                // above and stops at this one.
                if (static_cast<unsigned long long>(number) >
                    static_cast<unsigned long long>(std::numeric_limits<V>::max()))
                    context.Expected("an integer that fits the field", value);
            } else if (number < static_cast<long long>(std::numeric_limits<V>::min()) ||
                       number > static_cast<long long>(std::numeric_limits<V>::max())) {
                // Both ends are compared as `long long`, before any narrowing: for an 8-bit signed
                // field -128 passes and -129 fails.
                context.Expected("an integer that fits the field", value);
            }
            out = static_cast<V>(number);
        } else {
            // Numbers written with a fraction or exponent are stored as floating point, so 5.0
            // ends here just as 5.5 does.
            context.Expected("an integer", value);
        }
    }
    static nlohmann::json Write(V value) { return value; }
};

template <std::floating_point V>
struct FieldCodec<V> {
    static constexpr FieldKind kKind = FieldKind::Float;
    static void Read(V& out, const nlohmann::json& value, ReadContext& context) {
        // Integers count as numbers, so 5 is as good as 5.0 for a floating-point field.
        if (!value.is_number())
            context.Expected("a number", value);
        // Narrowing a double beyond the range of a float is undefined.
        if constexpr (std::is_same_v<V, float>) {
            // The range is tested on the double, before narrowing: 1e39 is a valid double but lies
            // above the float maximum of about 3.4e38. Other floating-point types skip this test.
            const double number = value.get<double>();
            if (number < std::numeric_limits<float>::lowest() || number > std::numeric_limits<float>::max())
                context.Expected("a number within the range of a float", value);
        }
        out = value.get<V>();
    }
    static nlohmann::json Write(V value) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kKind = FieldKind::String;
    static void Read(std::string& out, const nlohmann::json& value, ReadContext& context) {
        // An empty string is accepted here, unlike in the asset reference codecs.
        if (!value.is_string())
            context.Expected("a string", value);
        out = value.get<std::string>();
    }
    static nlohmann::json Write(const std::string& value) { return value; }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static constexpr FieldKind kKind = FieldKind::Enum;
    static void Read(E& out, const nlohmann::json& value, ReadContext& context) {
        // Stays null when the name or number matches no member, and also when the value is neither
        // a string nor an integer, so one check below covers every mismatch.
        const E* found = nullptr;
        if (value.is_string())
            found = EnumFromName<E>(value.get<std::string>());
        else if (value.is_number_integer())
            found = EnumFromNumber<E>(value.get<long long>());
        if (!found)
            context.Expected("one of " + Names(), value);
        // Relies on `Expected` not returning, since `found` would be null here otherwise.
        out = *found;
    }
    static nlohmann::json Write(E value) { return std::string(EnumName(value)); }
    static std::string Names() {
        std::string names;
        // The first name gets only its opening quote, later ones a separator too: members Low and
        // High give "Low", "High".
        for (const auto& entry : EnumEntries(E{}))
            names += (names.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
        return names;
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using Vector = glm::vec<N, float, glm::defaultp>;
    static constexpr FieldKind kKind = FieldKind::Vector;
    static void Read(Vector& out, const nlohmann::json& value, ReadContext& context) {
        const std::string expected = "an array of " + std::to_string(N) + " numbers";
        if (!value.is_array() || value.size() != static_cast<std::size_t>(N))
            context.Expected(expected, value);
        // Components gather in a local, so [1, "a", 3] fails at index 1 without having changed the
        // first component of `out`.
        Vector read{0.0f};
        for (glm::length_t i = 0; i < N; ++i) {
            ReadContext::Scope scope(context, static_cast<std::size_t>(i));
            FieldCodec<float>::Read(read[i], value[static_cast<std::size_t>(i)], context);
        }
        out = read;
    }
    static nlohmann::json Write(const Vector& value) {
        nlohmann::json array = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i)
            array.push_back(value[i]);
        return array;
    }
};

// A rectangle as {"x": 0, "y": 0, "width": 1, "height": 1}; a key left out
// keeps its value.
template <>
struct FieldCodec<Rect> {
    static constexpr FieldKind kKind = FieldKind::Record;
    static void Read(Rect& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_object())
            context.Expected("an object with x, y, width and height", value);
        Rect read = out;
        for (const auto& [key, number] : value.items()) {
            // Opened before the key is looked up, so that an unknown key is itself part of the
            // reported pointer.
            ReadContext::Scope scope(context, key);
            float* target = key == "x"        ? &read.x
                            : key == "y"      ? &read.y
                            : key == "width"  ? &read.width
                            : key == "height" ? &read.height
                                              : nullptr;
            if (target == nullptr)
                context.Fail("unknown field \"" + key + "\"; known fields: x, y, width, height");
            if (!number.is_number())
                context.Expected("a number", number);
            *target = number.get<float>();
        }
        // Assigned after the loop: one bad key discards the keys already read.
        out = read;
    }
    static nlohmann::json Write(const Rect& value) {
        // A brace list made up entirely of pairs that start with a string becomes a JSON object,
        // not an array of arrays.
        return {{"x", value.x}, {"y", value.y}, {"width", value.width}, {"height", value.height}};
    }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static constexpr FieldKind kKind = FieldKind::List;
    static void Read(std::vector<V>& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_array())
            context.Expected("an array", value);
        // Elements start from V's defaults, not from the old list: a record element that leaves
        // out a field gets the default, even if the old element at that index held something else.
        // V must therefore be default-constructible.
        std::vector<V> items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Scope scope(context, i);
            FieldCodec<V>::Read(items[i], value[i], context);
        }
        out = std::move(items);
    }
    static nlohmann::json Write(const std::vector<V>& items) {
        // Made an array explicitly, so that an empty list is written as [] and not as null, which
        // `Read` refuses.
        nlohmann::json array = nlohmann::json::array();
        for (const auto& item : items)
            array.push_back(FieldCodec<V>::Write(item));
        return array;
    }
};

// A nested record: a plain struct with its own field table.
template <typename R>
requires(HasFields<R> && !std::derived_from<R, Asset>) struct FieldCodec<R> {
    static constexpr FieldKind kKind = FieldKind::Record;
    // Read into a copy, so that a bad value leaves the record as it was.
    static void Read(R& out, const nlohmann::json& value, ReadContext& context) {
        // Starting from the current record, not a fresh one, is what lets fields left out of the
        // data keep their values.
        R read = out;
        FieldTable<R>::Of().Read(read, value, context);
        out = std::move(read);
    }
    static nlohmann::json Write(const R& value) { return FieldTable<R>::Of().Write(value); }
};

template <typename T>
struct FieldCodec<AssetRef<T>> {
    static constexpr FieldKind kKind = FieldKind::AssetReference;
    static void Read(AssetRef<T>& out, const nlohmann::json& value, ReadContext& context) {
        if (value.is_null()) {
            out = AssetRef<T>();
            return;
        }
        // The order matters: `get_ref` throws the JSON library's own exception on a value that is
        // not a string, so the type is tested first. An unset reference has to be spelled null,
        // not "".
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            context.Expected("an asset id or null", value);
        Asset& asset = context.ResolveAsset(value.get<std::string>());
        // An asset of a type derived from T is accepted too; one of a base or unrelated type gives
        // null.
        T* typed = dynamic_cast<T*>(&asset);
        if (!typed)
            context.Fail("expected an asset of type " + context.TypeNameOf(typeid(T)) + ", \"" + asset.id() +
                         "\" is a " + asset.typeName());
        out = AssetRef<T>(typed);
    }
    static nlohmann::json Write(const AssetRef<T>& ref) {
        return ref ? nlohmann::json(ref.id()) : nlohmann::json(nullptr);
    }
};

template <typename T>
struct FieldCodec<AddressableRef<T>> {
    static constexpr FieldKind kKind = FieldKind::AssetReference;
    static void Read(AddressableRef<T>& out, const nlohmann::json& value, ReadContext& context) {
        if (value.is_null()) {
            out = AddressableRef<T>();
            return;
        }
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            context.Expected("an asset id or null", value);
        // Only existence is checked; the asset is neither resolved nor compared with T. A wrong
        // type shows up later, when `AssetDatabase::LoadAsync` completes the load as failed.
        if (!context.AssetExists(value.get<std::string>()))
            context.Fail("expected an asset id, no asset \"" + value.get<std::string>() + "\" exists");
        out = AddressableRef<T>(value.get<std::string>());
    }
    static nlohmann::json Write(const AddressableRef<T>& ref) {
        return ref ? nlohmann::json(ref.id()) : nlohmann::json(nullptr);
    }
};

template <typename T>
requires std::derived_from<T, Asset>
struct FieldCodec<std::shared_ptr<T>> {
    static constexpr FieldKind kKind = FieldKind::AssetReference;
    static void Read(std::shared_ptr<T>& out, const nlohmann::json& value, ReadContext& context) {
        // Going through the `AssetRef` codec gives both forms the same checks and error texts.
        AssetRef<T> ref;
        FieldCodec<AssetRef<T>>::Read(ref, value, context);
        // The aliasing constructor with an empty owner yields a pointer that has an address but no
        // share in ownership: its use count is 0 and destroying it never deletes the asset. A
        // `weak_ptr` made from it is expired at once, and it dangles after the database releases
        // the asset.
        out = ref ? std::shared_ptr<T>(std::shared_ptr<T>(), ref.get()) : std::shared_ptr<T>();
    }
    static nlohmann::json Write(const std::shared_ptr<T>& ref) {
        return ref ? nlohmann::json(ref->id()) : nlohmann::json(nullptr);
    }
};

// Excluding asset types keeps this apart from the specialisation above; an asset type with its own
// field table would otherwise match both and be ambiguous.
template <typename R>
requires(HasFields<R> && !std::derived_from<R, Asset>) struct FieldCodec<std::shared_ptr<R>> {
    static constexpr FieldKind kKind = FieldKind::Record;
    static void Read(std::shared_ptr<R>& out, const nlohmann::json& value, ReadContext& context) {
        // Fields left out keep the values of the current record, or R's defaults when the pointer
        // is null. The data goes into a new record, so other holders of the old one see no change,
        // and a raw pointer taken earlier does not follow to the new one.
        auto read = std::make_shared<R>(out ? *out : R{});
        FieldTable<R>::Of().Read(*read, value, context);
        out = std::move(read);
    }
    static nlohmann::json Write(const std::shared_ptr<R>& value) {
        return value ? FieldTable<R>::Of().Write(*value) : nlohmann::json(nullptr);
    }
};

} // namespace engine
