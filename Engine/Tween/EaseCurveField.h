/*
 * Converts ease curves between JSON and their key lists. Read checks each entry while collecting
 * keys and hands the complete list to the EaseCurve constructor, which sorts it, so keys may be
 * listed in any order. Write emits the curve's sorted keys in the array form.
 */
#pragma once

// The data form of an EaseCurve field: the word "linear" for the straight
// curve from (0, 0) to (1, 1), or an array of keys
//   [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ...]
// whose tangents default to 0. An empty array is the identity.

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"
#include "Engine/Tween/Ease.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

template <>
struct FieldCodec<tween::EaseCurve> {
    static constexpr FieldKind kKind = FieldKind::List;

    static void Read(tween::EaseCurve& out, const nlohmann::json& value, ReadContext& context) {
        // The type test must come first, since get_ref throws on a value that is not a string. Any
        // other string falls through to the array check and is reported there.
        if (value.is_string() && value.get_ref<const std::string&>() == "linear") {
            out = tween::EaseCurve::Straight();
            return;
        }
        if (!value.is_array())
            context.Expected("\"linear\" or an array of curve keys", value);
        std::vector<tween::EaseCurve::Key> keys;
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Scope scope(context, i);
            const nlohmann::json& entry = value[i];
            if (!entry.is_object())
                context.Expected("a curve key {\"time\", \"value\", \"inTangent\", \"outTangent\"}", entry);
            tween::EaseCurve::Key key;
            // Time and value have no default in the data, so their presence is tracked apart from
            // the key, whose zeros could equally have been given.
            bool hasTime = false;
            bool hasValue = false;
            for (const auto& [name, number] : entry.items()) {
                ReadContext::Scope field(context, name);
                // The comma expressions set the presence flag and yield the member's address, so
                // one lookup both picks the target and records that a required field was seen.
                float* target = name == "time"         ? (hasTime = true, &key.time)
                                : name == "value"      ? (hasValue = true, &key.value)
                                : name == "inTangent"  ? &key.inTangent
                                : name == "outTangent" ? &key.outTangent
                                                       : nullptr;
                // Fail must not return here, because the null target would be dereferenced below.
                if (target == nullptr)
                    context.Fail("unknown field \"" + name +
                                 "\"; known fields: time, value, inTangent, outTangent");
                if (!number.is_number())
                    context.Expected("a number", number);
                *target = number.get<float>();
            }
            if (!hasTime || !hasValue)
                context.Expected("a curve key with a time and a value", entry);
            keys.push_back(key);
        }
        // The curve is replaced only after the whole array has been read, so leaving early on a
        // bad entry keeps the old one.
        out = tween::EaseCurve(std::move(keys));
    }

    // A curve read from "linear" is written as its two keys, which read back as the same curve;
    // one without keys becomes an empty array.
    static nlohmann::json Write(const tween::EaseCurve& curve) {
        nlohmann::json keys = nlohmann::json::array();
        for (const auto& key : curve.keys())
            keys.push_back({{"time", key.time},
                            {"value", key.value},
                            {"inTangent", key.inTangent},
                            {"outTangent", key.outTangent}});
        return keys;
    }
};

} // namespace engine
