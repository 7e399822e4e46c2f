#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A number as it stands in the text. Integers come with their exact value;
// every other number (a fraction, an exponent, an integer too large for 64
// bits) with its own text, so the reader converts it to the width it needs
// without rounding twice, and with the nearest double for those that need
// no other width.
struct JsonNumber {
    enum class Kind { Signed, Unsigned, Other };
    Kind kind = Kind::Other;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    // Of Other: the nearest double; a magnitude too small for a double reads
    // as a zero of the number's sign (one too large is a parse error).
    double realValue = 0;
    // The number's own text, of every kind.
    std::string_view text;
};

// Receives a document as a stream of events. Returning false from any of
// them stops the parse (reported as stopped, not as malformed text).
class JsonEventHandler {
public:
    virtual ~JsonEventHandler() = default;
    virtual bool Null() = 0;
    virtual bool Bool(bool value) = 0;
    virtual bool Number(const JsonNumber& number) = 0;
    // Strings and member names arrive decoded, as valid UTF-8. The view is
    // valid only during the call: it shows the parsed text itself where the
    // string holds no escape, else a buffer the parser reuses.
    virtual bool String(std::string_view value) = 0;
    virtual bool BeginObject() = 0;
    virtual bool Key(std::string_view name) = 0;
    virtual bool EndObject() = 0;
    virtual bool BeginArray() = 0;
    virtual bool EndArray() = 0;
};

struct JsonParseError {
    // Where the fault is: a byte offset into the text, and the same place as
    // a line and a column (both from 1, the column in bytes).
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
    // What is wrong, followed by the line and column.
    std::string message;
    bool stoppedByHandler = false;
};

// Objects and arrays nested deeper than this are refused: no real document
// of ours comes near, and a hostile one is stopped early.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Parses the whole text (one value, nothing but whitespace after it; a
// UTF-8 byte-order mark before it is skipped) and feeds its events to the
// handler. Nothing when the text is well formed. The text is checked as
// RFC 8259 has it: strings of valid UTF-8 (no overlong forms, no encoded
// surrogates) with escapes whose surrogates come in pairs, no unescaped
// control characters, numbers without leading zeros or a bare point, and
// no number beyond the range of a double.
std::optional<JsonParseError> ParseJson(std::string_view text, JsonEventHandler& handler);

} // namespace engine
