#pragma once

#include "Engine/Json/JsonReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostrel {

// A number of a save text; its own text, when it is not a plain integer, is
// the value's text.
struct JsonNumberValue {
    engine::JsonNumber::Kind kind = engine::JsonNumber::Kind::Other;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
};

// The two levels a save text has: the root object's members and, for those
// that are objects, their entries with scalar values. Deeper values are only
// noted as nested; they fit no entry type.
struct SaveText {
    struct Value {
        enum class Kind { Null, Bool, Number, String, Nested };
        Kind kind = Kind::Null;
        bool boolean = false;
        JsonNumberValue number;
        std::string text; // of a string, or of a number that is not a plain integer

        std::string NumberText() const;
    };
    struct Member {
        std::string name;
        bool isObject = false;
        std::vector<std::pair<std::string, Value>> entries;
    };

    std::vector<Member> members;

    // The last member of that name (a repeated member replaces the earlier one).
    const Member* Find(std::string_view name) const;

    // Nothing when the text is not well-formed JSON or its root is not an object.
    static std::optional<SaveText> Parse(std::string_view text);
};

} // namespace Ostrel
