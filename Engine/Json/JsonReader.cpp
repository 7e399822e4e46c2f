#include "Engine/Json/JsonReader.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Adapts the parser's event interface to ours.
class Relay {
public:
    // The names below are the ones the parser's event protocol calls.
    // NOLINTBEGIN(readability-identifier-naming)
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    explicit Relay(JsonEventHandler& handler)
        : handler_(handler) {}

    bool null() { return Forward(handler_.Null()); }
    bool boolean(bool value) { return Forward(handler_.Bool(value)); }
    bool number_integer(number_integer_t value) {
        return Forward(handler_.Number({JsonNumber::Kind::Signed, value, 0, {}}));
    }
    bool number_unsigned(number_unsigned_t value) {
        return Forward(handler_.Number({JsonNumber::Kind::Unsigned, 0, value, {}}));
    }
    bool number_float(number_float_t, const string_t& text) {
        return Forward(handler_.Number({JsonNumber::Kind::Other, 0, 0, text}));
    }
    bool string(string_t& value) { return Forward(handler_.String(value)); }
    bool binary(binary_t&) { return false; } // not produced by text input
    bool start_object(std::size_t) { return Forward(handler_.BeginObject()); }
    bool key(string_t& name) { return Forward(handler_.Key(name)); }
    bool end_object() { return Forward(handler_.EndObject()); }
    bool start_array(std::size_t) { return Forward(handler_.BeginArray()); }
    bool end_array() { return Forward(handler_.EndArray()); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        failure_ = JsonParseError{position, error.what(), false};
        return false;
    }
    // NOLINTEND(readability-identifier-naming)

    const std::optional<JsonParseError>& failure() const { return failure_; }

private:
    bool Forward(bool carryOn) {
        if (!carryOn && !failure_) {
            failure_ = JsonParseError{0, "stopped by the reader", true};
        }
        return carryOn;
    }

    JsonEventHandler& handler_;
    std::optional<JsonParseError> failure_;
};

} // namespace

std::optional<JsonParseError> ParseJson(std::string_view text, JsonEventHandler& handler) {
    Relay relay(handler);
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &relay);
    if (!parsed && !relay.failure()) {
        return JsonParseError{0, "the text is not JSON", false};
    }
    return relay.failure();
}

} // namespace engine
