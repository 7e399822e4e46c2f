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
// without rounding twice.
struct JsonNumber {
    enum class Kind { Signed, Unsigned, Other };
    Kind kind = Kind::Other;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    std::string_view text; // set for Other
};

// Receives a document as a stream of events. Returning false from any of
// them stops the parse (reported as stopped, not as malformed text).
class JsonEventHandler {
public:
    virtual ~JsonEventHandler() = default;
    virtual bool Null() = 0;
    virtual bool Bool(bool value) = 0;
    virtual bool Number(const JsonNumber& number) = 0;
    // Strings and member names arrive decoded, as UTF-8.
    virtual bool String(std::string& value) = 0;
    virtual bool BeginObject() = 0;
    virtual bool Key(std::string& name) = 0;
    virtual bool EndObject() = 0;
    virtual bool BeginArray() = 0;
    virtual bool EndArray() = 0;
};

struct JsonParseError {
    std::size_t offset = 0;
    std::string message;
    bool stoppedByHandler = false;
};

// Parses the whole text (one value, nothing but whitespace after it) and
// feeds its events to the handler. Nothing when the text is well formed.
std::optional<JsonParseError> ParseJson(std::string_view text, JsonEventHandler& handler);

} // namespace engine
