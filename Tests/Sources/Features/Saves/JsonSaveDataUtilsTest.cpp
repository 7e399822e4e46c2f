/*
 * Checks the JSON text of a save record in both directions: what Serialize writes is compared with
 * a golden file and literal strings, and what Deserialize leaves in a record with expected values,
 * counts and exceptions. Reading fails in two ways. A text that does not parse as one object
 * raises SaveDeserializationFailedException and changes nothing, while a parsed text with a value
 * its member cannot take raises SaveDataFormatError and keeps the entries read before it. The
 * dirty count tells these apart from a finished read, which ends at zero.
 */
#include "Sources/Features/Saves/Json/JsonSaveDataUtils.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"
#include "Tests/Sources/Features/Saves/SaveFixtures.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>

namespace Ostrel {
namespace {

using namespace JsonSaveDataUtils;

// The record the golden file holds: every type, metadata keys, escapes, a
// non-ASCII letter and an emoji.
DictionarySave GoldenRecord() {
    DictionarySave save("DummyUserId", "2024-3-5-9-7-2");
    save.SetBool("done", true);
    save.SetBool("muted", false);
    save.SetInt("coins", -7);
    save.SetInt("osl.saveMetaData.localDirtyCount", 0);
    save.SetLong("big", 9007199254740993LL); // 2^53 + 1: no double holds it
    // The lowest 64-bit value, -9223372036854775808, has no positive counterpart in the type, so a
    // reader that takes the digits first and negates them afterwards would overflow on it.
    save.SetLong("small", std::numeric_limits<std::int64_t>::min());
    // Has to be written as a float: widened to double it would print as 0.10000000149011612
    // instead of 0.1.
    save.SetFloat("ratio", 0.1F);
    save.SetFloat("tiny", 1e-40F); // below the smallest normal float
    save.SetDouble("huge", std::numeric_limits<double>::max());
    save.SetDouble("third", 1.0 / 3.0);
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the letter a would be read as part of \xaf.
    save.SetString("name", "Ma\xc3\xaf"
                           "a \xf0\x9f\x98\x80");
    // A fixed tag, since the text is compared whole and must come out the same on each run.
    save.ChangeTag("0f8fad5b-d9cb-469f-a165-70867728950e");
    save.SetString("quote", "say \"hi\"\\\n\ttab");
    save.CreationDateTime(DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60));
    // The last argument is the offset in minutes: -330 is -05:30, a negative offset that is not a
    // whole hour. In UTC this instant already falls in 2000.
    save.SetDate("when", DateTimeOffset::FromParts(1999, 12, 31, 23, 59, 59, -330));
    return save;
}

TEST(JsonSaveDataUtils, ARecordOfEveryTypeGivesTheGoldenText) {
    const std::string golden = test::ReadWholeFile(test::SaveFixture("Golden.dat"));
    // Stops on an empty fixture, where the comparison below would only show the whole serialized
    // text as a difference.
    ASSERT_FALSE(golden.empty());
    // The strings are compared whole, so the order of members and keys, the escapes and the
    // spelling of numbers all belong to the format. Changing any of them fails here and needs a
    // new golden file.
    EXPECT_EQ(Serialize(GoldenRecord()), golden);
}

TEST(JsonSaveDataUtils, TheGoldenTextReadsBackToTheSameRecord) {
    DictionarySave read("DummyUserId", "2024-3-5-9-7-2");
    // The key is also in the golden text, with -7. The old 99 has to give way for the pairs below
    // to match.
    read.SetInt("coins", 99); // replaced by the file's value
    Deserialize(read, test::ReadWholeFile(test::SaveFixture("Golden.dat")));
    const DictionarySave expected = GoldenRecord();
    EXPECT_EQ(read.GetAllKeyValuePairs(), expected.GetAllKeyValuePairs());
    EXPECT_EQ(read.GetLong("big"), 9007199254740993LL);
    EXPECT_EQ(read.GetString("name"), "Ma\xc3\xaf"
                                      "a \xf0\x9f\x98\x80");
    // SetInt above raised the count, yet a read that finishes puts it back to zero: the record now
    // equals its stored text.
    EXPECT_EQ(read.DirtyCount(), 0);
}

// All seven members are written even when they hold nothing, in this fixed order. Reading them
// back removes nothing either: Deserialize merges into the record, so a key missing from the text,
// like "kept", stays. The count still drops to zero.
TEST(JsonSaveDataUtils, AnEmptyRecordIsSevenEmptyMembersAndReadsAsNothing) {
    const std::string text = Serialize(DictionarySave("u", "1"));
    EXPECT_EQ(
        text,
        R"({"__bools":{},"__ints":{},"__longs":{},"__floats":{},"__doubles":{},"__strings":{},"__dates":{}})");
    DictionarySave save("u", "1");
    save.SetInt("kept", 4);
    Deserialize(save, text);
    EXPECT_EQ(save.GetInt("kept"), 4);
    EXPECT_EQ(save.GetAllKeyValuePairs().size(), 1U);
    EXPECT_EQ(save.DirtyCount(), 0);
}

TEST(JsonSaveDataUtils, ATextThatIsNotAnObjectIsADeserializationError) {
    // The last two are near misses: one lacks the outer closing brace, the other has a second
    // value after a complete object. Neither may be read as far as it goes.
    for (const char* text :
         {"", "not json", "[]", "5", "\"text\"", "null", "{\"__ints\":{\"a\":1}", "{} {}"}) {
        DictionarySave save("u", "1");
        try {
            Deserialize(save, text);
            ADD_FAILURE() << "read: " << text;
        } catch (const SaveDeserializationFailedException& error) {
            // The exception carries the name of the save being read, the second constructor
            // argument.
            EXPECT_EQ(error.Name(), "1");
            EXPECT_NE(std::string(error.what()).find("Json deserialization returned null dictionary."),
                      std::string::npos);
        }
    }
}

// Positions are counted from one. The first text has 38 characters, so its missing brace is
// reported at column 39, one past the end; in the second, column 20 is the backslash of the
// escape. The bytes C0 AF are an overlong form of a slash, which UTF-8 forbids. 1e400 is refused
// by the parser itself, as the largest double is about 1.8e308. The array has no position, because
// it parses and is only the wrong kind of value.
TEST(JsonSaveDataUtils, AMalformedTextIsRefusedWholeSayingWhereAndLeavesTheRecordAlone) {
    struct Case {
        const char* text;
        // A part of the expected message, searched for in what(), so the wording around it may
        // change.
        const char* problem;
    };
    const Case cases[] = {
        {R"({"__bools":{"a":true},"__ints":{"b":1})", "unexpected end of the text at line 1, column 39"},
        {R"({"__strings":{"s":"\ud83d"}})",
         "a high surrogate without a low one after it at line 1, column 20"},
        {"{\"__strings\":{\"s\":\"\xC0\xAF\"}}", "invalid UTF-8 in a string at line 1, column 20"},
        {R"({"__doubles":{"d":1e400}})", "beyond the range of a double at line 1, column 19"},
        {R"({"__ints":{"a":1}} trailing)", "unexpected text after the value at line 1, column 20"},
        {R"([{"__ints":{"a":1}}])", "the text is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DictionarySave save("u", "1");
        save.SetInt("kept", 4);
        try {
            Deserialize(save, c.text);
            ADD_FAILURE() << "read";
        } catch (const SaveDeserializationFailedException& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
        // Nothing of a text that does not parse is taken.
        EXPECT_EQ(save.GetAllKeyValuePairs().size(), 1U);
        // The one change is the SetInt above. A refused text neither adds to the count nor resets
        // it, so the record still counts as unsaved.
        EXPECT_EQ(save.DirtyCount(), 1);
    }
}

TEST(JsonSaveDataUtils, FiveHundredKeysOfEveryTypeRoundTrip) {
    // Some keys and strings need escapes, so the record is filled from
    // decoded copies as well as from the text itself.
    DictionarySave save("DummyUserId", "1");
    for (int i = 0; i < 500; ++i) {
        // Ten of the keys (0, 50, ... 450) contain a non-ASCII letter and a quote, which must be
        // escaped in the text.
        const std::string key = (i % 50 == 0 ? "cl\xc3\xa9 \"" : "osl.key") + std::to_string(i);
        // The remainder picks the type, so the types alternate through the record. For 250 it is
        // 5, a string; 250 is even and a multiple of 50, which gives the key ending in 250 and the
        // value "plain 250" checked below.
        switch (i % 7) {
        case 0:
            save.SetBool(key, i % 2 == 0);
            break;
        case 1:
            save.SetInt(key, -i * 7919);
            break;
        case 2:
            // Widened before the multiplication, which would not fit an int: already for i = 2 the
            // product is 2000000000014.
            save.SetLong(key, static_cast<std::int64_t>(i) * 1'000'000'000'007LL);
            break;
        case 3:
            save.SetFloat(key, static_cast<float>(i) * 0.37F);
            break;
        case 4:
            save.SetDouble(key, static_cast<double>(i) / 3.0);
            break;
        case 5:
            save.SetString(key, i % 2 == 0 ? "plain " + std::to_string(i) : "tab\t\xf0\x9f\x98\x80" + key);
            break;
        default:
            // The remainders keep the date valid for any i: months 1 to 12 and days 1 to 28, which
            // February has too. For i = 6 it is 2024-07-07 06:06 at +01:00.
            save.SetDate(key, DateTimeOffset::FromParts(2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 0, 60));
            break;
        }
    }
    DictionarySave read("DummyUserId", "1");
    Deserialize(read, Serialize(save));
    EXPECT_EQ(read.GetAllKeyValuePairs(), save.GetAllKeyValuePairs());
    // Guards the comparison above: two records that both lost entries would still be equal.
    EXPECT_EQ(read.GetAllKeyValuePairs().size(), 500U);
    EXPECT_EQ(read.GetString("cl\xc3\xa9 \"250"), "plain 250");
    EXPECT_EQ(read.GetString("osl.key5"), "tab\t\xf0\x9f\x98\x80osl.key5");
    EXPECT_EQ(read.DirtyCount(), 0);
}

// One entry of one member, and what it reads as (or that it is refused).
struct EntryCase {
    const char* member;
    // Raw JSON pasted into the text as it stands, so a string value brings its own quotes.
    const char* value;
    std::optional<std::string> readsAs; // the stored value as text; none: refused
};

// Turns the value stored under "k" into text, so that one table can hold expectations for all
// types. A key that is not there gives "(absent)", the result for a date that was dropped.
std::string StoredText(DictionarySave& save, std::string_view member) {
    const auto pairs = save.GetAllKeyValuePairs();
    const auto found = pairs.find("k");
    if (found == pairs.end()) {
        return "(absent)";
    }
    return std::visit(
        [&](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // Quoted, so that an empty string shows as two quotes and differs from an absent
            // entry.
            if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + value + "\"";
            } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
                return FormatDateTimeOffset(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                // Needs its own branch: in the last one, std::to_string would turn true into 1.
                return value ? "true" : "false";
            } else if constexpr (std::is_floating_point_v<T>) {
                char buffer[64];
                // Gives the shortest digits that read back to the same value of that type, where
                // std::to_string would print six decimals and show 5e-324 as zero. The longest
                // double takes 24 characters, well within the buffer.
                const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
                // The prefix comes from the member asked for; without it the same digits in a
                // float and a double row would look alike.
                return std::string(member == FloatsKey ? "f:" : "d:") + std::string(buffer, end);
            } else {
                return std::to_string(value);
            }
        },
        found->second);
}

// What null means depends on the member: zero for numbers, an empty string for strings, no entry
// for dates, and a refusal for bools. A string that is no date is dropped quietly, but a number in
// the dates is refused like any other wrong kind of value.
TEST(JsonSaveDataUtils, EachEntryIsConvertedToItsMembersType) {
    // Range is checked after rounding: 2147483647.5 goes to the even 2147483648, one too many for
    // an int. For floats, 16777217 lies midway between 16777216 and 16777218 and takes the even
    // one. The long 1.00000005960464... lies just above the midpoint between 1 and the next float,
    // so it rounds up. Read as a double first, it would lose its last digits, land on the midpoint
    // and fall to 1.
    const EntryCase cases[] = {
        {BoolsKey, "true", "true"},
        {BoolsKey, "1", std::nullopt}, // a bool written as 1 fails the read
        {BoolsKey, "null", std::nullopt},
        {IntsKey, "2.5", "2"}, // halves go to the even neighbour
        {IntsKey, "3.5", "4"},
        {IntsKey, "-2.5", "-2"},
        {IntsKey, "2.6", "3"},
        {IntsKey, "1e3", "1000"},
        {IntsKey, "2147483647", "2147483647"},
        {IntsKey, "-2147483648", "-2147483648"},
        {IntsKey, "2147483648", std::nullopt}, // 2^31: an overflow
        {IntsKey, "2147483647.5", std::nullopt},
        {IntsKey, "-2147483649", std::nullopt},
        {IntsKey, "1e-400", "0"},
        {IntsKey, "null", "0"},
        {IntsKey, "\"5\"", std::nullopt},
        {IntsKey, "[5]", std::nullopt},
        {LongsKey, "9007199254740993", "9007199254740993"}, // 2^53 + 1, exact
        {LongsKey, "9223372036854775807", "9223372036854775807"},
        {LongsKey, "-9223372036854775808", "-9223372036854775808"},
        {LongsKey, "9223372036854775808", std::nullopt},
        {LongsKey, "1e19", std::nullopt},
        {LongsKey, "4.5", "4"},
        {FloatsKey, "0.1", "f:0.1"},
        {FloatsKey, "16777217", "f:16777216"},                            // the nearest float
        {FloatsKey, "1.00000005960464477539062500000001", "f:1.0000001"}, // rounded once, from the text
        {FloatsKey, "1e-50", "f:0"},
        {FloatsKey, "1e39", std::nullopt},
        {FloatsKey, "null", "f:0"},
        {FloatsKey, "true", std::nullopt},
        {DoublesKey, "0.1", "d:0.1"},
        {DoublesKey, "5e-324", "d:5e-324"},
        {DoublesKey, "-7", "d:-7"},
        {StringsKey, "\"x\"", "\"x\""},
        {StringsKey, "null", "\"\""},
        {StringsKey, "5", std::nullopt},
        {DateTimesKey, "\"2024-03-05T09:07:02+01:00\"", "2024-03-05T09:07:02+01:00"},
        {DateTimesKey, "\"not a date\"", "(absent)"}, // dropped without an error
        {DateTimesKey, "null", "(absent)"},
        {DateTimesKey, "7", std::nullopt},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value);
        // For the first int row this is {"__ints":{"k":2.5}}. Each case gets a fresh record, so
        // "k" can only come from this text.
        const std::string text = std::string("{\"") + c.member + "\":{\"k\":" + c.value + "}}";
        DictionarySave save("u", "1");
        if (c.readsAs) {
            // An unexpected refusal ends the whole test here, leaving the later rows unchecked; a
            // wrong value below lets the loop go on.
            ASSERT_NO_THROW(Deserialize(save, text));
            EXPECT_EQ(StoredText(save, c.member), *c.readsAs);
        } else {
            try {
                // These texts parse, so the refusal concerns the entry and has the other exception
                // type.
                Deserialize(save, text);
                ADD_FAILURE() << "read as " << StoredText(save, c.member);
            } catch (const SaveDataFormatError& error) {
                // The message names the member and the entry.
                EXPECT_NE(std::string(error.what()).find(c.member), std::string::npos) << error.what();
                EXPECT_NE(std::string(error.what()).find("\"k\""), std::string::npos) << error.what();
            }
        }
    }
}

TEST(JsonSaveDataUtils, AMemberThatIsNotAnObjectFailsTheRead) {
    // One record takes all three reads, so the last also shows that a refused read does not hinder
    // the next.
    DictionarySave save("u", "1");
    EXPECT_THROW(Deserialize(save, R"({"__ints":[1,2]})"), SaveDataFormatError);
    EXPECT_THROW(Deserialize(save, R"({"__bools":true})"), SaveDataFormatError);
    // Members of other names are not the save's.
    EXPECT_NO_THROW(Deserialize(save, R"({"__other":[1],"__ints":{"a":1}})"));
    EXPECT_EQ(save.GetInt("a"), 1);
}

// Entries go into the record as they are reached. Here "a" and "b" are stored, "c" is refused
// because a string is no int, and "d" is not reached. There is no rollback, so a caller that
// catches the error holds a partly filled record.
TEST(JsonSaveDataUtils, AFailedReadKeepsWhatWasReadBeforeAndItsCount) {
    DictionarySave save("u", "1");
    EXPECT_THROW(Deserialize(save, R"({"__bools":{"a":true},"__ints":{"b":1,"c":"x","d":2}})"),
                 SaveDataFormatError);
    EXPECT_TRUE(save.GetBool("a"));
    EXPECT_EQ(save.GetInt("b"), 1);
    EXPECT_FALSE(save.HasKey("d"));
    // One for "a" and one for "b": the reset to zero belongs to a read that finishes.
    EXPECT_EQ(save.DirtyCount(), 2);
}

TEST(JsonSaveDataUtils, DatesOfOlderFormsAreStillRead) {
    // A fixed zone without summer time, so the offset a local time takes is known.
    const char* previous = std::getenv("TZ");
    // Copied into a string, because the pointer from getenv may no longer hold the old text once
    // setenv has changed the variable.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
    // POSIX counts TZ offsets westward, so the -5:30 set above means 5:30 ahead of UTC: the 330
    // minutes expected below for dates without an offset.
    DictionarySave save("u", "1");
    Deserialize(save, test::ReadWholeFile(test::SaveFixture("LegacyDates.dat")));
    // The zone belongs to the whole process, so it is put back for the tests that follow. A
    // variable that was not set is removed, since an empty one would not mean the same.
    if (saved) {
        ::setenv("TZ", saved->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();

    EXPECT_EQ(save.GetInt("coins"), 3);
    EXPECT_EQ(save.GetDate("iso"), DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60));
    EXPECT_EQ(save.GetDate("slashed"), DateTimeOffset::FromParts(2024, 3, 5, 21, 7, 2, 120));
    EXPECT_EQ(save.GetDate("dotted"), DateTimeOffset::FromParts(2024, 3, 5, 21, 7, 2, -180));
    // Without an offset: the device's offset at that time.
    EXPECT_EQ(save.GetDate("localIso"), DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 330));
    EXPECT_EQ(save.GetDate("localSlashed"), DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 330));
    EXPECT_FALSE(save.HasKey("garbled"));
    EXPECT_FALSE(save.HasKey("missing"));
}

TEST(JsonSaveDataUtils, ValuesWithoutAJsonFormAreWrittenReadablyWithAWarning) {
    engine::Log log;
    auto records = std::make_shared<engine::RecordingLogSink>();
    log.AddSink(records);
    DictionarySave save("DummyUserId", "7");
    save.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    save.SetDouble("far", std::numeric_limits<double>::infinity());
    // The byte FF occurs nowhere in UTF-8, and the C3 in the key below opens a two-byte letter
    // that is never completed.
    save.SetString("title", "bad \xff byte");
    save.SetInt("bad\xc3key", 1);
    // The log is an optional pointer; the other tests leave it out.
    const std::string text = Serialize(save, &log);

    EXPECT_NE(text.find(R"("speed":null)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("far":null)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("title":"bad \ufffd byte")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("bad\ufffdkey":1)"), std::string::npos) << text;
    // One for each of the four entries above, the one with the damaged key included.
    EXPECT_EQ(records->Count(engine::LogLevel::Warning), 4U);
    EXPECT_TRUE(records->ContainsFrom(kLogSource, "save '7' of user 'DummyUserId'"));
    EXPECT_TRUE(records->Contains("'speed'"));
    EXPECT_TRUE(records->Contains("'far'"));
    EXPECT_TRUE(records->Contains("'title'"));

    DictionarySave read("DummyUserId", "7");
    Deserialize(read, text);
    // The entry exists, as null, and null reads as zero, so the -1 offered as a default is not
    // used. NaN does not survive the round trip.
    EXPECT_EQ(read.GetFloat("speed", -1.0F), 0.0F);
    // EF BF BD is U+FFFD in UTF-8: the replacement is read back, and the original byte is lost.
    EXPECT_EQ(read.GetString("title"), "bad \xef\xbf\xbd byte");
}

TEST(JsonSaveDataUtils, FloatsAndDoublesRoundTripExactly) {
    const float floats[] = {0.1F,
                            1.0F / 3.0F,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            3.4e38F,
                            -0.0F,
                            123456.789F,
                            1e-7F};
    // The last literal is 2^53 + 1, which as a double is already 9007199254740992. That is the
    // value that has to come back.
    const double doubles[] = {0.1,   1.0 / 3.0, std::numeric_limits<double>::denorm_min(),
                              1e300, -2.5e-17,  9007199254740993.0};
    DictionarySave save("u", "1");
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        save.SetFloat("f" + std::to_string(i), floats[i]);
    }
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        save.SetDouble("d" + std::to_string(i), doubles[i]);
    }
    DictionarySave read("u", "1");
    Deserialize(read, Serialize(save));
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // The sign is compared separately, because -0.0 equals 0.0 and the next line would accept
        // a lost minus.
        EXPECT_EQ(std::signbit(read.GetFloat("f" + std::to_string(i))), std::signbit(floats[i]));
        // Exact equality without a tolerance: the written digits must lead back to the very same
        // float.
        EXPECT_EQ(read.GetFloat("f" + std::to_string(i)), floats[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        EXPECT_EQ(read.GetDouble("d" + std::to_string(i)), doubles[i]) << i;
    }
}

} // namespace
} // namespace Ostrel
