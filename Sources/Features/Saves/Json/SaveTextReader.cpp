#include "Sources/Features/Saves/Json/SaveTextReader.h"

namespace Ostrel {
namespace {

// Builds a SaveText from the parser's events. Depth 0 is outside the root,
// 1 inside the root object, 2 inside a member object.
class Builder final : public engine::JsonEventHandler {
public:
    explicit Builder(SaveText& document)
        : _document(document) {}

    bool rootIsObject = false;

    bool Null() override { return Scalar({}); }
    bool Bool(bool value) override {
        SaveText::Value scalar;
        scalar.kind = SaveText::Value::Kind::Bool;
        scalar.boolean = value;
        return Scalar(std::move(scalar));
    }
    bool Number(const engine::JsonNumber& number) override {
        SaveText::Value scalar;
        scalar.kind = SaveText::Value::Kind::Number;
        scalar.number = {number.kind, number.signedValue, number.unsignedValue};
        scalar.text = number.text;
        return Scalar(std::move(scalar));
    }
    bool String(std::string& value) override {
        SaveText::Value scalar;
        scalar.kind = SaveText::Value::Kind::String;
        scalar.text = value; // a copy: taking it would make the parser grow a new buffer
        return Scalar(std::move(scalar));
    }
    bool BeginObject() override { return Open(true); }
    bool BeginArray() override { return Open(false); }
    bool EndObject() override { return Close(); }
    bool EndArray() override { return Close(); }
    bool Key(std::string& name) override {
        if (_skipDepth == 0) {
            _key.assign(name); // a copy, for the same reason
        }
        return true;
    }

private:
    bool Scalar(SaveText::Value value) {
        if (_skipDepth > 0) {
            return true;
        }
        if (_depth == 0) {
            return false; // a plain value as the root: not a save
        }
        if (_depth == 1) {
            _document.members.push_back({_key, false, {}});
        } else {
            _document.members.back().entries.emplace_back(_key, std::move(value));
        }
        return true;
    }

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
            _document.members.push_back({_key, isObject, {}});
            if (isObject) {
                _depth = 2;
            } else {
                _skipDepth = 1;
            }
            return true;
        }
        SaveText::Value nested;
        nested.kind = SaveText::Value::Kind::Nested;
        _document.members.back().entries.emplace_back(_key, std::move(nested));
        _skipDepth = 1;
        return true;
    }

    bool Close() {
        if (_skipDepth > 0) {
            --_skipDepth;
        } else {
            --_depth;
        }
        return true;
    }

    SaveText& _document;
    std::string _key;
    int _depth = 0;
    int _skipDepth = 0;
};

} // namespace

std::string SaveText::Value::NumberText() const {
    switch (number.kind) {
    case engine::JsonNumber::Kind::Signed:
        return std::to_string(number.signedValue);
    case engine::JsonNumber::Kind::Unsigned:
        return std::to_string(number.unsignedValue);
    case engine::JsonNumber::Kind::Other:
        break;
    }
    return text;
}

const SaveText::Member* SaveText::Find(std::string_view name) const {
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->name == name) {
            return &*member;
        }
    }
    return nullptr;
}

std::optional<SaveText> SaveText::Parse(std::string_view text) {
    SaveText document;
    Builder builder(document);
    if (engine::ParseJson(text, builder).has_value() || !builder.rootIsObject) {
        return std::nullopt;
    }
    return document;
}

} // namespace Ostrel
