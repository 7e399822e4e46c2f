#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace Ostrel {

class ISave;

// An entry of a save text whose value does not fit its member's type (a bool
// written as 1, an int out of range, a member that is not an object).
class SaveDataFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file text of a save: one JSON object without whitespace holding seven
// objects, one per value type, in type order, each mapping the save's keys
// (its metadata included) to their values.
namespace JsonSaveDataUtils {

// The member names keep the names the game's design gives them.
// NOLINTBEGIN(readability-identifier-naming)
inline constexpr const char* BoolsKey = "__bools";
inline constexpr const char* IntsKey = "__ints";
inline constexpr const char* LongsKey = "__longs";
inline constexpr const char* FloatsKey = "__floats";
inline constexpr const char* DoublesKey = "__doubles";
inline constexpr const char* StringsKey = "__strings";
inline constexpr const char* DateTimesKey = "__dates";
// NOLINTEND(readability-identifier-naming)

static constexpr std::string_view kLogSource = "JsonSaveDataUtils";

// The text is plain ASCII (so also UTF-8 without a byte-order mark).
// Values without a JSON form are written so that the file still reads: a
// NaN or an infinity as null (read back as 0), text that is not valid UTF-8
// with U+FFFD in place of each bad sequence; each is warned about on `log`,
// naming the save and the key.
std::string Serialize(const ISave& save, engine::Log* log = nullptr);

// Fills `save` from the text through its typed sets, member by member in
// type order, then resets its change count. Throws
// SaveDeserializationFailedException when the text is not a JSON object and
// SaveDataFormatError when an entry does not fit its type; after a
// SaveDataFormatError the entries read before it stay set and the count is
// not reset. Ints and longs round a fraction to the nearest whole number
// (halves to even); floats and doubles are read from their own text; a date
// without an offset takes the device's offset at that local time, one that
// reads neither way is skipped.
void Deserialize(ISave& save, std::string_view text);

} // namespace JsonSaveDataUtils
} // namespace Ostrel
