#pragma once

#include "Engine/Json/JsonReader.h"

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel {

// The two levels a save text has: the root object's members and, for those
// that are objects, their entries with scalar values. Deeper values are only
// noted as nested; they fit no entry type. Names and strings are views of
// the parsed text, or of decoded copies the document keeps where the text
// has escapes: the text must outlive the document.
class SaveText {
public:
    struct Value {
        enum class Kind { Null, Bool, Number, String, Nested };
        Kind kind = Kind::Null;
        bool boolean = false;
        engine::JsonNumber number; // its text is the number's own text
        std::string_view text;     // of a string

        std::string NumberText() const;
    };
    struct Entry {
        std::string_view key;
        Value value;
    };
    struct Member {
        std::string_view name;
        bool isObject = false;
        // Its entries, as a range of `entries`.
        std::size_t firstEntry = 0;
        std::size_t entryCount = 0;
    };

    // Views into the document's own copies stay valid through a move, not a copy.
    SaveText() = default;
    SaveText(SaveText&&) = default;
    SaveText& operator=(SaveText&&) = default;
    SaveText(const SaveText&) = delete;
    SaveText& operator=(const SaveText&) = delete;
    ~SaveText() = default;

    // The last member of that name (a repeated member replaces the earlier one).
    const Member* Find(std::string_view name) const;
    std::span<const Entry> EntriesOf(const Member& member) const;
    const std::vector<Member>& members() const { return _members; }

    // Nothing when the text is not well-formed JSON or its root is not an
    // object; `problem`, when given, then says what is wrong and where.
    static std::optional<SaveText> Parse(std::string_view text, std::string* problem = nullptr);

private:
    friend class SaveTextBuilder;

    std::vector<Member> _members;
    std::vector<Entry> _entries;
    // Decoded strings of the text; a deque keeps them in place as it grows.
    std::deque<std::string> _decoded;
};

} // namespace Ostrel
