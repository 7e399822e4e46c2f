#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes compact JSON text (no whitespace) in the order the calls come, so a
// caller decides the order of members. Strings are written with every
// character outside printable ASCII escaped: quotation mark, backslash,
// backspace, form feed, line feed, carriage return and tab as their
// two-character escapes, every other code unit below 32 or above 126 as
// \uXXXX with lower-case hex digits (a character beyond U+FFFF as its
// surrogate pair). The text is therefore plain ASCII.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // A member name; the next call writes its value. Returns false when the
    // text was not valid UTF-8: each bad sequence is written as U+FFFD.
    bool Key(std::string_view utf8);
    bool String(std::string_view utf8);
    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    // The shortest decimal text that reads back as exactly the same value,
    // with a point as separator and an exponent for very large or small
    // magnitudes (a negative zero as -0.0). A NaN or an infinity has no JSON form: it is written as
    // null and false is returned.
    bool Float(float value);
    bool Double(double value);

    // Room for this many bytes of text, so that writing does not reallocate.
    void Reserve(std::size_t bytes) { text_.reserve(bytes); }

    const std::string& text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void BeforeValue();
    bool WriteString(std::string_view utf8);

    std::string text_;
    // One entry per open object or array: whether it holds an element yet.
    std::vector<bool> hasElement_;
    bool afterKey_ = false;
};

} // namespace engine
