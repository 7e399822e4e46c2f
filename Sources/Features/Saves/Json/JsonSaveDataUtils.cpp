/*
 * Converts a save to JSON text and back, as one object with a member object for each of the seven
 * value types. Serialize walks the save's maps through WriteMember, which logs what could not be
 * written as it was. Deserialize parses the text, then ForEachEntry feeds each member's entries to
 * the Read helpers, which check and convert them before the save's setters store them. Text that
 * cannot be parsed raises SaveDeserializationFailedException, while a member or entry of the wrong
 * shape raises SaveDataFormatError.
 */
#include "Sources/Features/Saves/Json/JsonSaveDataUtils.h"

#include "Engine/Core/Log.h"
#include "Engine/Json/JsonWriter.h"
#include "Sources/Features/Saves/Data/ISave.h"
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"
#include "Sources/Features/Saves/Json/SaveTextReader.h"
#include "Sources/Features/Saves/Utils/SaveUtils.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Ostrel::JsonSaveDataUtils {
namespace {

// Writes one typed map as a member object, warning about what had to change.
template <typename T, typename WriteValue>
void WriteMember(engine::JsonWriter& writer, const char* member, const SaveEntryMap<T>& entries,
                 const ISave& save, engine::Log* log, WriteValue writeValue) {
    // The member is written even when the map is empty, so the text has all seven.
    writer.Key(member);
    writer.BeginObject();
    for (const auto& [key, value] : entries) {
        // The write must stand before the log test: the other way round, a null log would
        // short-circuit it and the key would be missing from the text.
        if (!writer.Key(key) && log != nullptr) {
            log->Warning(kLogSource,
                         "save '{}' of user '{}': key '{}' is not valid UTF-8; written with U+FFFD for each "
                         "bad sequence",
                         save.Name(), save.User(), key);
        }
        // `writeValue` writes the value and returns false if it had to be altered. Among the
        // callers only the string, float and double writers can do so, which is why the warning
        // has just two wordings.
        if (!writeValue(value) && log != nullptr) {
            log->Warning(kLogSource, "save '{}' of user '{}': {} value of key '{}' {}", save.Name(),
                         save.User(), member, key,
                         std::is_same_v<T, std::string> ? "is not valid UTF-8; written with U+FFFD"
                                                        : "is not a finite number; written as null");
        }
    }
    writer.EndObject();
}

// Names a value for an error message. Numbers are quoted as written, but a string's content is
// left out.
std::string Describe(const SaveText::Value& value) {
    using Kind = SaveText::Value::Kind;
    switch (value.kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return value.boolean ? "true" : "false";
    case Kind::Number:
        return "the number " + value.NumberText();
    case Kind::String:
        return "a string";
    case Kind::Nested:
        return "an object or array";
    }
    return "a value";
}

// Being noreturn, this and Expected let a value-returning reader such as ReadReal end on a failure
// call without a return statement.
[[noreturn]] void Fail(std::string_view member, std::string_view key, std::string_view problem) {
    throw SaveDataFormatError("\"" + std::string(member) + "\" entry \"" + std::string(key) +
                              "\": " + std::string(problem));
}

[[noreturn]] void Expected(std::string_view member, std::string_view key, std::string_view expected,
                           const SaveText::Value& got) {
    Fail(member, key, "expected " + std::string(expected) + ", got " + Describe(got));
}

// Reads a float or double entry. Null gives 0, so a non-finite value, which WriteMember reports as
// written as null, comes back as 0 and not as NaN or infinity.
template <typename Real>
Real ReadReal(std::string_view member, std::string_view key, const SaveText::Value& value) {
    using Kind = SaveText::Value::Kind;
    if (value.kind == Kind::Null) {
        return 0;
    }
    if (value.kind != Kind::Number) {
        Expected(member, key, "a number", value);
    }
    const engine::JsonNumber& number = value.number;
    // Whole numbers are converted straight from the integer, so the target type is rounded to
    // once.
    if (number.kind == engine::JsonNumber::Kind::Signed) {
        return static_cast<Real>(number.signedValue);
    }
    if (number.kind == engine::JsonNumber::Kind::Unsigned) {
        return static_cast<Real>(number.unsignedValue);
    }
    if constexpr (std::is_same_v<Real, double>) {
        return number.realValue; // the parser's, read from the text once
    } else {
        // Read again from the text: rounding the double would round twice.
        Real result{};
        const std::string_view text = number.text;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        // The whole text must be consumed; a number followed by leftover characters is not
        // accepted.
        if (error == std::errc() && end == text.data() + text.size()) {
            return result;
        }
        if (error == std::errc::result_out_of_range) {
            // Too small for the type reads as a zero of its sign; too large is refused.
            if (std::fabs(number.realValue) < 1) {
                return std::signbit(number.realValue) ? -Real(0) : Real(0);
            }
            Fail(member, key, "the number " + std::string(text) + " is out of range");
        }
        Expected(member, key, "a number", value);
    }
}

// Reads a 32- or 64-bit entry. Null gives 0, whole numbers are range-checked exactly, and numbers
// of the remaining kind are rounded first and checked afterwards.
template <typename Integer>
Integer ReadInteger(std::string_view member, std::string_view key, const SaveText::Value& value) {
    using Kind = SaveText::Value::Kind;
    using Limits = std::numeric_limits<Integer>;
    if (value.kind == Kind::Null) {
        return 0;
    }
    if (value.kind != Kind::Number) {
        Expected(member, key, "a whole number", value);
    }
    const engine::JsonNumber& number = value.number;
    const auto outOfRange = [&] {
        Fail(member, key,
             "the number " + value.NumberText() + " is outside the range of a " +
                 std::to_string(sizeof(Integer) * 8) + "-bit integer");
    };
    switch (number.kind) {
    case engine::JsonNumber::Kind::Signed:
        if (number.signedValue < Limits::min() || number.signedValue > Limits::max()) {
            outOfRange();
        }
        return static_cast<Integer>(number.signedValue);
    case engine::JsonNumber::Kind::Unsigned:
        // The limit is cast to unsigned so that both sides compare as unsigned 64-bit values; the
        // maximum is positive, so the cast does not change it.
        if (number.unsignedValue > static_cast<std::uint64_t>(Limits::max())) {
            outOfRange();
        }
        return static_cast<Integer>(number.unsignedValue);
    case engine::JsonNumber::Kind::Other:
        break;
    }
    // The default rounding mode takes halves to the even neighbour.
    const double rounded = std::nearbyint(number.realValue);
    // Both bounds are exact doubles: -2^(n-1) and 2^(n-1).
    const double lower = static_cast<double>(Limits::min());
    // Limits::max() is not used, because for 64 bits it has no exact double and would round up to
    // 2^63. Hence the strict upper comparison: for 32 bits, 2147483647.4 rounds to 2147483647 and
    // passes, while 2147483647.5 rounds to 2147483648 and is refused.
    const double upper = -lower;
    // Written as a negated condition so that NaN, for which both comparisons are false, is refused
    // too. The cast below is undefined for a value outside the range, so this test has to come
    // first.
    if (!(rounded >= lower && rounded < upper)) {
        outOfRange();
    }
    return static_cast<Integer>(rounded);
}

// Gives nothing for null and for text in no known form, which the caller treats as no entry, not
// as an error.
std::optional<DateTimeOffset> ReadDate(const SaveText::Value& value) {
    if (value.kind != SaveText::Value::Kind::String) {
        return std::nullopt;
    }
    if (auto withOffset = ParseDateTimeOffset(value.text)) {
        return withOffset;
    }
    // Without an offset the time is the device's local time; the same text
    // with a zero offset gives its calendar fields.
    for (const char* zeroOffset : {"+00:00", " +00:00"}) {
        // The first suffix completes the stored form, as in "2024-03-05T09:07:02+00:00", the
        // second the older one, as in "3/5/2024 9:07:02 +00:00".
        if (auto local = ParseDateTimeOffset(std::string(value.text) + zeroOffset)) {
            // Ticks count on the clock that showed the time, so replacing the offset keeps the
            // calendar fields as read.
            local->offsetMinutes = SaveUtils::LocalOffsetMinutesAt(*local);
            return local;
        }
    }
    return std::nullopt;
}

// A member that is absent counts as empty, so a text lacking some of the seven still loads. One
// that is present but no object is an error.
template <typename Apply>
void ForEachEntry(const SaveText& document, const char* member, Apply apply) {
    const SaveText::Member* found = document.Find(member);
    if (found == nullptr) {
        return;
    }
    if (!found->isObject) {
        throw SaveDataFormatError("\"" + std::string(member) + "\" must be an object");
    }
    for (const SaveText::Entry& entry : document.EntriesOf(*found)) {
        apply(entry.key, entry.value);
    }
}

} // namespace

std::string Serialize(const ISave& save, engine::Log* log) {
    // These are references into the save's own maps, so the save must not be changed until writing
    // is done.
    const SaveEntries entries = save.GetAllSaveEntries();
    engine::JsonWriter writer;
    const std::size_t entryCount = entries.BoolEntries.size() + entries.IntEntries.size() +
                                   entries.LongEntries.size() + entries.FloatEntries.size() +
                                   entries.DoubleEntries.size() + entries.StringEntries.size() +
                                   entries.DateTimeEntries.size();
    // Only a size estimate to spare reallocations: 10 entries reserve 608. Longer content still
    // fits.
    writer.Reserve(128 + entryCount * 48); // keys and values of typical length
    writer.BeginObject();
    WriteMember(writer, BoolsKey, entries.BoolEntries, save, log, [&](bool value) {
        writer.Bool(value);
        return true;
    });
    WriteMember(writer, IntsKey, entries.IntEntries, save, log, [&](std::int32_t value) {
        writer.Integer(value);
        return true;
    });
    WriteMember(writer, LongsKey, entries.LongEntries, save, log, [&](std::int64_t value) {
        writer.Integer(value);
        return true;
    });
    WriteMember(writer, FloatsKey, entries.FloatEntries, save, log,
                [&](float value) { return writer.Float(value); });
    WriteMember(writer, DoublesKey, entries.DoubleEntries, save, log,
                [&](double value) { return writer.Double(value); });
    WriteMember(writer, StringsKey, entries.StringEntries, save, log,
                [&](const std::string& value) { return writer.String(value); });
    WriteMember(writer, DateTimesKey, entries.DateTimeEntries, save, log, [&](const DateTimeOffset& value) {
        writer.String(FormatDateTimeOffset(value));
        return true;
    });
    writer.EndObject();
    return writer.Take();
}

// Adds to what the save already holds and does not clear it first: entries missing from the text
// keep their old values. An error in a later entry leaves the earlier ones set and the change
// count not reset.
void Deserialize(ISave& save, std::string_view text) {
    std::string problem;
    const std::optional<SaveText> document = SaveText::Parse(text, &problem);
    if (!document) {
        throw SaveDeserializationFailedException(
            save.User(), save.Name(), "Json deserialization returned null dictionary. (" + problem + ")");
    }
    using Kind = SaveText::Value::Kind;
    ForEachEntry(*document, BoolsKey, [&](std::string_view key, const SaveText::Value& value) {
        // Null is refused here, whereas the number members read it as 0.
        if (value.kind != Kind::Bool) {
            Expected(BoolsKey, key, "true or false", value);
        }
        save.SetBool(key, value.boolean);
    });
    ForEachEntry(*document, IntsKey, [&](std::string_view key, const SaveText::Value& value) {
        save.SetInt(key, ReadInteger<std::int32_t>(IntsKey, key, value));
    });
    ForEachEntry(*document, LongsKey, [&](std::string_view key, const SaveText::Value& value) {
        save.SetLong(key, ReadInteger<std::int64_t>(LongsKey, key, value));
    });
    ForEachEntry(*document, FloatsKey, [&](std::string_view key, const SaveText::Value& value) {
        save.SetFloat(key, ReadReal<float>(FloatsKey, key, value));
    });
    ForEachEntry(*document, DoublesKey, [&](std::string_view key, const SaveText::Value& value) {
        save.SetDouble(key, ReadReal<double>(DoublesKey, key, value));
    });
    ForEachEntry(*document, StringsKey, [&](std::string_view key, const SaveText::Value& value) {
        if (value.kind != Kind::String && value.kind != Kind::Null) {
            Expected(StringsKey, key, "a string or null", value);
        }
        // A string that was none reads as empty: a record holds no none strings.
        save.SetString(key, value.text);
    });
    ForEachEntry(*document, DateTimesKey, [&](std::string_view key, const SaveText::Value& value) {
        if (value.kind != Kind::String && value.kind != Kind::Null) {
            Expected(DateTimesKey, key, "a string or null", value);
        }
        // Null or unreadable date text is skipped, so the key keeps what it had or stays absent,
        // and a get returns its default.
        if (const auto date = ReadDate(value)) {
            save.SetDate(key, *date);
        }
    });
    // Each setter above counted as a change; loading is not one, so the count goes back to 0 at
    // the end.
    save.ResetDirtyCount();
}

} // namespace Ostrel::JsonSaveDataUtils
