#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One value of the device store: the store holds ints, floats and strings.
using StoreValue = std::variant<std::int32_t, float, std::string>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

// The store file: a header line "OSTREL-STORE 1 <payload length> <crc32 hex>"
// followed by the payload, one length-prefixed entry per line. Numbers are
// written in the shortest form that reads back to the same value, independent
// of the locale.
std::string EncodeStoreFile(const StoreEntries& entries);

struct StoreFileDecodeResult {
    std::optional<StoreEntries> entries; // set when the file is whole and well formed
    std::string error;                   // why it is not, otherwise
};

// Checks the header, the length and the checksum, then parses every entry.
StoreFileDecodeResult DecodeStoreFile(std::string_view bytes);

} // namespace engine
