/*
 * Turns the store's entries into one checksummed text file and back. The file is a header line
 * with kMagic, the format version, the payload's length and its checksum in hex, followed by the
 * payload with one record for each entry. Decoding checks the header, length and checksum before
 * it parses a record, and gives either the full set of entries or none and a message. Encoder and
 * decoder have to change together, and a new layout needs a new kFormatVersion, the one version
 * decoding accepts.
 */
#include "Engine/Storage/Internal/StoreFileFormat.h"

#include "Engine/Storage/Internal/Crc32.h"

#include <charconv>
#include <cstdio>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

constexpr std::string_view kMagic = "OSTREL-STORE";
constexpr std::string_view kFormatVersion = "1";

template <typename Number>
void AppendNumber(std::string& out, Number value) {
    char buffer[64];
    // to_chars ignores the locale and writes a float in the shortest form that reads back to the
    // same value, so 0.1f becomes 0.1.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error; // the buffer is large enough for every int and float
    out.append(buffer, end);
}

// Writes the byte count before the text, so keys and strings may hold spaces and line feeds
// without escaping: coins becomes "5 coins".
void AppendSized(std::string& out, std::string_view text) {
    AppendNumber(out, text.size());
    out.push_back(' ');
    out.append(text);
}

// Reads the parts of the file one after another; every read fails softly.
class Reader {
public:
    explicit Reader(std::string_view text)
        : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }

    bool Expect(char ch) {
        if (position_ < text_.size() && text_[position_] == ch) {
            ++position_;
            return true;
        }
        return false;
    }

    // The text up to (not including) the next delimiter, which is consumed.
    std::optional<std::string_view> Until(char delimiter) {
        const std::size_t end = text_.find(delimiter, position_);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view token = text_.substr(position_, end - position_);
        position_ = end + 1;
        return token;
    }

    std::optional<std::string_view> Take(std::size_t count) {
        // The subtraction cannot wrap, as position_ never passes the end; adding a huge count from
        // a broken file to position_ could.
        if (text_.size() - position_ < count) {
            return std::nullopt;
        }
        const std::string_view token = text_.substr(position_, count);
        position_ += count;
        return token;
    }

    // A length-prefixed text: "<length> <bytes>".
    std::optional<std::string_view> Sized() {
        const auto length = Until(' ');
        std::size_t count = 0;
        // On failure the length may already be consumed, so the caller has to give up rather than
        // try another reading.
        if (!length || !ParseWhole(*length, count)) {
            return std::nullopt;
        }
        return Take(count);
    }

    template <typename Number>
    static bool ParseWhole(std::string_view token, Number& value, int base = 10) {
        if (token.empty()) {
            return false;
        }
        std::from_chars_result result{};
        // The floating-point from_chars has no base parameter.
        if constexpr (std::is_floating_point_v<Number>) {
            (void)base;
            result = std::from_chars(token.data(), token.data() + token.size(), value);
        } else {
            result = std::from_chars(token.data(), token.data() + token.size(), value, base);
        }
        // The number has to fill the token: 12x stops at the x and fails, and a value outside the
        // type's range fails through ec.
        return result.ec == std::errc() && result.ptr == token.data() + token.size();
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Exactly as written, so that no altered header reads as the same one.
bool IsLowerHex(std::string_view token, std::size_t digits) {
    // from_chars by itself would read 0000ABCD or abcd as the same checksum as 0000abcd.
    if (token.size() != digits) {
        return false;
    }
    for (char ch : token) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Returns a message on failure and nothing on success. A record looks like "i 5 coins 42" or "s 4
// name 3 Bob", ended by a line feed. When it fails, entries may already hold earlier records,
// which DecodeStoreFile discards.
std::optional<std::string> DecodeEntry(Reader& reader, StoreEntries& entries) {
    const auto tag = reader.Until(' ');
    if (!tag || tag->size() != 1) {
        return "malformed entry tag";
    }
    const auto key = reader.Sized();
    if (!key || !reader.Expect(' ')) {
        return "malformed entry key";
    }
    StoreValue value;
    if (*tag == "i" || *tag == "f") {
        const auto token = reader.Until('\n');
        if (!token) {
            return "unterminated number of key '" + std::string(*key) + "'";
        }
        if (*tag == "i") {
            std::int32_t number = 0;
            if (!Reader::ParseWhole(*token, number)) {
                return "bad int of key '" + std::string(*key) + "'";
            }
            value = number;
        } else {
            float number = 0;
            if (!Reader::ParseWhole(*token, number)) {
                return "bad float of key '" + std::string(*key) + "'";
            }
            value = number;
        }
    } else if (*tag == "s") {
        const auto text = reader.Sized();
        if (!text || !reader.Expect('\n')) {
            return "bad string of key '" + std::string(*key) + "'";
        }
        value = std::string(*text);
    } else {
        return "unknown entry tag '" + std::string(*tag) + "'";
    }
    // emplace does not replace a value already there, so a repeated key is reported instead of one
    // value silently winning.
    if (!entries.emplace(std::string(*key), std::move(value)).second) {
        return "key '" + std::string(*key) + "' appears twice";
    }
    return std::nullopt;
}

} // namespace

std::string EncodeStoreFile(const StoreEntries& entries) {
    std::string payload;
    payload.reserve(entries.size() * 48);
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            payload.append("i ");
            AppendSized(payload, key);
            payload.push_back(' ');
            AppendNumber(payload, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            payload.append("f ");
            AppendSized(payload, key);
            payload.push_back(' ');
            AppendNumber(payload, *real);
        } else {
            payload.append("s ");
            AppendSized(payload, key);
            payload.push_back(' ');
            AppendSized(payload, std::get<std::string>(value));
        }
        payload.push_back('\n');
    }

    // Eight digits and the closing null; %08x pads with zeros because IsLowerHex demands the full
    // width.
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(Crc32(payload)));
    std::string file;
    file.reserve(payload.size() + 40);
    file.append(kMagic).append(" ").append(kFormatVersion).append(" ");
    // For the single record "i 5 coins 42" and its line feed, the length written is 13.
    AppendNumber(file, payload.size());
    file.append(" ").append(checksum).append("\n").append(payload);
    return file;
}

StoreFileDecodeResult DecodeStoreFile(std::string_view bytes) {
    Reader header(bytes);
    const auto magic = header.Until(' ');
    if (!magic || *magic != kMagic) {
        return {std::nullopt, "not a store file (bad header)"};
    }
    // Checked before the rest, so a file of another version is named as such even if its remaining
    // header differs.
    const auto version = header.Until(' ');
    if (!version || *version != kFormatVersion) {
        return {std::nullopt, "unsupported store format version"};
    }
    const auto lengthToken = header.Until(' ');
    const auto checksumToken = header.Until('\n');
    std::size_t length = 0;
    std::uint32_t checksum = 0;
    if (!lengthToken || !checksumToken || !IsLowerHex(*checksumToken, 8) ||
        !Reader::ParseWhole(*lengthToken, length) || !Reader::ParseWhole(*checksumToken, checksum, 16)) {
        return {std::nullopt, "malformed header"};
    }
    // The length tells a cut-off file from a damaged one: with 13 in the header and 9 bytes left,
    // this fails before the checksum is tried.
    const auto payload = header.Take(length);
    if (!payload) {
        return {std::nullopt, "file is shorter than its header says (torn write)"};
    }
    if (!header.AtEnd()) {
        return {std::nullopt, "file is longer than its header says"};
    }
    if (Crc32(*payload) != checksum) {
        return {std::nullopt, "checksum mismatch (corrupt content)"};
    }

    StoreEntries entries;
    Reader reader(*payload);
    // An empty payload skips the loop and yields a valid, empty set of entries.
    while (!reader.AtEnd()) {
        if (auto error = DecodeEntry(reader, entries)) {
            return {std::nullopt, std::move(*error)};
        }
    }
    return {std::move(entries), {}};
}

} // namespace engine
