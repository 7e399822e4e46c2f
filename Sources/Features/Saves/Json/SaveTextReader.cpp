/*
 * Turns JSON text into flat lists that cover two levels of it. SaveText::Parse runs the parser
 * with a builder as its event handler; the builder appends root members to `_members` and the
 * entries of object members to one shared `_entries` vector, so a member needs only a start index
 * and a count. Find and EntriesOf then read these lists without parsing again.
 */
#include "Sources/Features/Saves/Json/SaveTextReader.h"

#include <functional>

namespace Ostrel {

// Builds a SaveText from the parser's events. Depth 0 is outside the root,
// 1 inside the root object, 2 inside a member object.
class SaveTextBuilder final : public engine::JsonEventHandler {
public:
    SaveTextBuilder(SaveText& document, std::string_view text)
        : _document(document)
        , _text(text) {}

    // Stays false until the root's opening brace arrives; Parse treats false as a failure even
    // when the parser reports no error.
    bool rootIsObject = false;

    bool Null() override { return Scalar({}); }
    bool Bool(bool value) override {
        SaveText::Value scalar;
        scalar.kind = SaveText::Value::Kind::Bool;
        scalar.boolean = value;
        return Scalar(scalar);
    }
    bool Number(const engine::JsonNumber& number) override {
        SaveText::Value scalar;
        scalar.kind = SaveText::Value::Kind::Number;
        scalar.number = number;
        return Scalar(scalar);
    }
    bool String(std::string_view value) override {
        // Keep may store a decoded copy in the document, so a skipped string has to leave before
        // it; the same test in Scalar would come too late.
        if (_skipDepth > 0) {
            return true;
        }
        SaveText::Value scalar;
        scalar.kind = SaveText::Value::Kind::String;
        scalar.text = Keep(value);
        return Scalar(scalar);
    }
    bool BeginObject() override { return Open(true); }
    bool BeginArray() override { return Open(false); }
    bool EndObject() override { return Close(); }
    bool EndArray() override { return Close(); }
    bool Key(std::string_view name) override {
        // Names inside a skipped value belong to no entry, so no copy of them is kept.
        if (_skipDepth == 0) {
            _key = Keep(name);
        }
        return true;
    }

private:
    // A view that lives as long as the text: the text's own bytes, or a
    // decoded copy the document keeps.
    std::string_view Keep(std::string_view decoded) {
        // std::less orders pointers into different buffers too, where a plain < gives no
        // dependable answer.
        const std::less<const char*> before;
        if (!before(decoded.data(), _text.data()) &&
            !before(_text.data() + _text.size(), decoded.data() + decoded.size())) {
            return decoded;
        }
        return _document._decoded.emplace_back(decoded);
    }

    bool Scalar(const SaveText::Value& value) {
        if (_skipDepth > 0) {
            return true;
        }
        if (_depth == 0) {
            return false; // a plain value as the root: not a save
        }
        // A plain value directly in the root is noted by name only: it becomes a non-object member
        // with no entries, and the value is dropped.
        if (_depth == 1) {
            _document._members.push_back({_key, false, _document._entries.size(), 0});
        } else {
            _document._entries.push_back({_key, value});
            ++_document._members.back().entryCount;
        }
        return true;
    }

    // For {"a":{"x":1,"y":[2]},"b":3} the members are a (first 0, count 2) and b (first 2, count
    // 0, not an object), and the entries are x as Number and y as Nested; the 2 is skipped.
    bool Open(bool isObject) {
        if (_skipDepth > 0) {
            ++_skipDepth;
            return true;
        }
        if (_depth == 0) {
            if (!isObject) {
                return false;
            }
            rootIsObject = true;
            _depth = 1;
            return true;
        }
        if (_depth == 1) {
            _document._members.push_back({_key, isObject, _document._entries.size(), 0});
            if (isObject) {
                _depth = 2;
            } else {
                // `_depth` stays 1, so the array's closing bracket ends the skip and the next key
                // is a root member again.
                _skipDepth = 1;
            }
            return true;
        }
        SaveText::Value nested;
        nested.kind = SaveText::Value::Kind::Nested;
        _document._entries.push_back({_key, nested});
        ++_document._members.back().entryCount;
        _skipDepth = 1;
        return true;
    }

    // Relies on the parser to pair the brackets: a close inside a skipped value undoes one skip
    // level and leaves `_depth` alone.
    bool Close() {
        if (_skipDepth > 0) {
            --_skipDepth;
        } else {
            --_depth;
        }
        return true;
    }

    SaveText& _document;
    std::string_view _text;
    std::string_view _key;
    int _depth = 0;
    int _skipDepth = 0;
};

std::string SaveText::Value::NumberText() const {
    switch (number.kind) {
    case engine::JsonNumber::Kind::Signed:
        return std::to_string(number.signedValue);
    case engine::JsonNumber::Kind::Unsigned:
        return std::to_string(number.unsignedValue);
    case engine::JsonNumber::Kind::Other:
        break;
    }
    // Neither integer kind: the source spelling is returned, so no digits change through a
    // conversion to double.
    return std::string(number.text);
}

const SaveText::Member* SaveText::Find(std::string_view name) const {
    for (auto member = _members.rbegin(); member != _members.rend(); ++member) {
        if (member->name == name) {
            return &*member;
        }
    }
    return nullptr;
}

// `member` must come from this document, since its indexes mean nothing in another; the span
// points into `_entries`.
std::span<const SaveText::Entry> SaveText::EntriesOf(const Member& member) const {
    return std::span<const Entry>(_entries).subspan(member.firstEntry, member.entryCount);
}

std::optional<SaveText> SaveText::Parse(std::string_view text, std::string* problem) {
    SaveText document;
    // About one entry per 32 bytes of a typical save: one allocation, rarely two.
    document._entries.reserve(text.size() / 32);
    SaveTextBuilder builder(document, text);
    const std::optional<engine::JsonParseError> error = engine::ParseJson(text, builder);
    if (error.has_value() || !builder.rootIsObject) {
        // When the builder itself stopped the parser, the root was an array or a plain value, so
        // the fixed message replaces the parser's.
        if (problem != nullptr) {
            *problem = error.has_value() && !error->stoppedByHandler ? error->message
                                                                     : "the text is not a JSON object";
        }
        return std::nullopt;
    }
    return document;
}

} // namespace Ostrel
