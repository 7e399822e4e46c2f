/*
 * Tracks where a reader stands as a JSON pointer and turns problems into AssetErrors that carry
 * the file and that pointer. Push and Pop grow and shrink the pointer in step with a stack of
 * earlier lengths, so they must pair up. Expected words a mismatch through DescribeJson and hands
 * it to Fail, which throws. The virtual lookups here are the fallbacks for a context without
 * assets or registered type names.
 */
#include "Engine/Assets/ReadContext.h"

#include "Engine/Assets/AssetError.h"

namespace engine {

namespace {

constexpr std::size_t kQuotedLength = 40;

// The longest start of `text` of at most `limit` bytes that ends on a UTF-8
// character boundary.
std::string_view CutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    // text[cut] is the first byte left out. If it is a UTF-8 continuation byte, the cut would
    // split a character, so it moves back to that character's start. With a limit of 40 and a
    // two-byte character at bytes 39 and 40, the result is 39 bytes long.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u)
        --cut;
    return text.substr(0, cut);
}

} // namespace

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + value.dump();
    case nlohmann::json::value_t::string: {
        const std::string& full = value.get_ref<const std::string&>();
        std::string text(CutAtCharacter(full, kQuotedLength));
        if (text.size() < full.size())
            text += "...";
        // Values made in code may hold bytes that are not UTF-8: shown
        // replaced rather than failing the message.
        return "the string " +
               nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    case nlohmann::json::value_t::array:
        return "an array of " + std::to_string(value.size());
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "a value of another kind";
    }
}

void ReadContext::Push(std::string_view key) {
    // The length is taken before the slash is added, so Pop can truncate without parsing escapes.
    // Pushing "a/b" onto "/fields" stores 7 and gives "/fields/a~1b".
    lengths_.push_back(pointer_.size());
    pointer_ += '/';
    for (char c : key) {
        if (c == '~')
            pointer_ += "~0";
        else if (c == '/')
            pointer_ += "~1";
        else
            pointer_ += c;
    }
}

void ReadContext::Pop() {
    // SetLocation clears the lengths but may leave a pointer set. A Pop without a matching Push
    // then keeps that pointer whole.
    if (lengths_.empty())
        return;
    pointer_.resize(lengths_.back());
    lengths_.pop_back();
}

void ReadContext::Expected(std::string_view expected, const nlohmann::json& found) const {
    Fail("expected " + std::string(expected) + ", found " + DescribeJson(found));
}

void ReadContext::Fail(std::string problem) const {
    throw AssetError(file_, pointer_, std::move(problem));
}

Asset& ReadContext::ResolveAsset(const std::string& id) {
    Fail("asset references cannot be read here (\"" + id + "\")");
}

bool ReadContext::AssetExists(const std::string&) const {
    return false;
}

std::string ReadContext::TypeNameOf(std::type_index type) const {
    return type.name();
}

} // namespace engine
