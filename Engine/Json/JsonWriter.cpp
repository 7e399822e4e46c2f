/*
 * Builds JSON by appending to a single string as the calls come in. Values and keys first pass
 * through BeforeValue, which places the commas from two pieces of state: a flag per open container
 * and `afterKey_`. The caller is responsible for the structure: each Begin needs its matching End,
 * and inside an object each value needs a Key before it. Keys and strings share WriteString, which
 * copies plain runs and decodes the rest to escape it.
 */
#include "Engine/Json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at `text[position]`, advancing past it; a
// malformed, overlong or surrogate sequence reads as U+FFFD over its longest
// valid prefix (at least one byte).
char32_t DecodeUtf8(std::string_view text, std::size_t& position, bool& valid) {
    // Needs `position` inside the text. `valid` is only ever cleared here, so one flag can gather
    // the result over a whole string.
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 only code points
    // past U+10FFFF, so they fall to the last branch with the stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1FU;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0FU;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07U;
        minimum = 0x10000;
    } else {
        ++position;
        valid = false;
        return kReplacementCharacter;
    }
    std::size_t next = position + 1;
    for (int i = 1; i < length; ++i, ++next) {
        if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0U) != 0x80U) {
            // The byte that broke the sequence is not consumed and gets its own turn: E2 82 41
            // gives one U+FFFD and then "A".
            position = next;
            valid = false;
            return kReplacementCharacter;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[next]) & 0x3FU);
    }
    position = next;
    // The minimum catches overlong forms the lead byte cannot reveal: E0 80 80 decodes to 0, below
    // the 0x800 that three bytes are for.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        valid = false;
        return kReplacementCharacter;
    }
    return codePoint;
}

// Printable ASCII other than the two characters with their own escapes.
bool IsPlain(char ch) {
    return ch >= 32 && ch <= 126 && ch != '"' && ch != '\\';
}

void AppendUnitEscape(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    out += kHex[(unit >> 12) & 0xFU];
    out += kHex[(unit >> 8) & 0xFU];
    out += kHex[(unit >> 4) & 0xFU];
    out += kHex[unit & 0xFU];
}

// Kept generic so that the shortest text is found for the value's own type: the float 0.1f gives
// "0.1", where widening it to double first would give 0.10000000149011612.
template <typename Number>
bool AppendNumber(std::string& out, Number value) {
    if (!std::isfinite(value)) {
        out += "null";
        return false;
    }
    if (value == 0 && std::signbit(value)) {
        // "-0" would read back as the integer 0, losing the sign.
        out += "-0.0";
        return true;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
    return true;
}

} // namespace

// A value after a key takes no comma, because Key has already placed it and marked the object as
// having an element. Otherwise a comma goes before all but the container's first element; at the
// top level, with no container open, nothing is written.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasElement_.empty()) {
        if (hasElement_.back()) {
            text_ += ',';
        }
        hasElement_.back() = true;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    hasElement_.push_back(false);
}

void JsonWriter::EndObject() {
    // The parent needs no update: BeginObject marked this object as an element there before
    // opening it.
    text_ += '}';
    hasElement_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    hasElement_.push_back(false);
}

void JsonWriter::EndArray() {
    text_ += ']';
    hasElement_.pop_back();
}

bool JsonWriter::Key(std::string_view utf8) {
    BeforeValue();
    const bool valid = WriteString(utf8);
    text_ += ':';
    // Makes the next BeforeValue skip its comma, so the value follows the colon directly.
    afterKey_ = true;
    return valid;
}

bool JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    return WriteString(utf8);
}

void JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
}

bool JsonWriter::Float(float value) {
    BeforeValue();
    return AppendNumber(text_, value);
}

bool JsonWriter::Double(double value) {
    BeforeValue();
    return AppendNumber(text_, value);
}

bool JsonWriter::WriteString(std::string_view utf8) {
    bool valid = true;
    text_ += '"';
    std::size_t position = 0;
    while (position < utf8.size()) {
        // Most text needs no escape: copy such runs whole.
        std::size_t plain = position;
        while (plain < utf8.size() && IsPlain(utf8[plain])) {
            ++plain;
        }
        if (plain != position) {
            text_.append(utf8.data() + position, plain - position);
            position = plain;
            continue;
        }
        const char32_t codePoint = DecodeUtf8(utf8, position, valid);
        // Each `continue` below goes on with the outer loop, so only characters without a short
        // escape get past the switch.
        switch (codePoint) {
        case U'"':
            text_ += "\\\"";
            continue;
        case U'\\':
            text_ += "\\\\";
            continue;
        case U'\b':
            text_ += "\\b";
            continue;
        case U'\f':
            text_ += "\\f";
            continue;
        case U'\n':
            text_ += "\\n";
            continue;
        case U'\r':
            text_ += "\\r";
            continue;
        case U'\t':
            text_ += "\\t";
            continue;
        default:
            break;
        }
        if (codePoint >= 32 && codePoint <= 126) {
            text_ += static_cast<char>(codePoint);
        } else if (codePoint <= 0xFFFF) {
            AppendUnitEscape(text_, static_cast<unsigned>(codePoint));
        } else {
            const auto offset = static_cast<unsigned>(codePoint - 0x10000);
            AppendUnitEscape(text_, 0xD800U + (offset >> 10));
            AppendUnitEscape(text_, 0xDC00U + (offset & 0x3FFU));
        }
    }
    text_ += '"';
    return valid;
}

} // namespace engine
