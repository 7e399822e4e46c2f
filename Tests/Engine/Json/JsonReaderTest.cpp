/*
 * Runs the event-driven JSON reader over well-formed and malformed texts and compares what it
 * reports. A transcript handler turns each callback into one word, so a whole parse can be checked
 * as a list of strings. ParseJson() returns an empty optional on success and otherwise an error
 * with a message, a byte offset, a line and a column. The tables of cases pin down the accepted
 * grammar and the exact place each error points at; the other tests cover number ranges, nesting
 * depth, views into the source text and stopping early.
 */
#include "Engine/Json/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes every event as one word, so a test reads the whole stream at once.
class Transcript final : public JsonEventHandler {
public:
    std::vector<std::string> events;
    std::vector<double> reals; // of the numbers of kind Other
    // Views and not copies, so that a test can check where the characters live. A decoded string
    // is afterwards compared by address only; only a view into the source text is read again.
    std::vector<std::string_view> strings;
    // Number of events after which the handler refuses to go on; a negative value means it never
    // does.
    int stopAfter = -1;

    bool Null() override { return Add("null"); }
    bool Bool(bool value) override { return Add(value ? "true" : "false"); }
    // Integers that fit 64 bits are written from their exact integer value. The remaining numbers
    // are written as the text they had in the source, with the double kept aside in reals.
    bool Number(const JsonNumber& number) override {
        switch (number.kind) {
        case JsonNumber::Kind::Signed:
            return Add("int:" + std::to_string(number.signedValue));
        case JsonNumber::Kind::Unsigned:
            return Add("uint:" + std::to_string(number.unsignedValue));
        case JsonNumber::Kind::Other:
            break;
        }
        reals.push_back(number.realValue);
        return Add("text:" + std::string(number.text));
    }
    bool String(std::string_view value) override {
        strings.push_back(value);
        return Add("str:" + std::string(value));
    }
    bool BeginObject() override { return Add("{"); }
    bool Key(std::string_view name) override { return Add("key:" + std::string(name)); }
    bool EndObject() override { return Add("}"); }
    bool BeginArray() override { return Add("["); }
    bool EndArray() override { return Add("]"); }

private:
    // Records first and decides afterwards, so the event that stops the parse is in the list as
    // well. With stopAfter 2 the first call returns true (1 < 2) and the second false (2 < 2
    // fails).
    bool Add(std::string event) {
        events.push_back(std::move(event));
        return stopAfter < 0 || static_cast<int>(events.size()) < stopAfter;
    }
};

std::vector<std::string> EventsOf(std::string_view text) {
    Transcript transcript;
    const auto error = ParseJson(text, transcript);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a vector. The message is only read on failure, when there is an error to read it
    // from.
    EXPECT_FALSE(error.has_value()) << text << ": " << error->message;
    return transcript.events;
}

TEST(JsonReader, NumbersComeWithTheirExactValueOrTheirOwnText) {
    Transcript transcript;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 18446744073709551615 is the
    // largest unsigned 64-bit value, so both would change if they passed through a double. The
    // thirty-digit integer fits no 64-bit type and has to come as text.
    const auto error = ParseJson(
        R"({"a":[9007199254740993,-5,18446744073709551615,0.1,1E5,123456789012345678901234567890,-0],"b":"\u00e9\ud83d\ude00"})",
        transcript);
    ASSERT_FALSE(error.has_value()) << error->message;
    // Non-negative integers arrive as unsigned and negative ones as signed. -0 is signed too, and
    // as an integer it loses its sign. A fraction or an exponent makes a number text, even where
    // its value is whole, as in 1E5.
    EXPECT_EQ(transcript.events,
              (std::vector<std::string>{"{", "key:a", "[", "uint:9007199254740993", "int:-5",
                                        "uint:18446744073709551615", "text:0.1", "text:1E5",
                                        "text:123456789012345678901234567890", "int:0", "]", "key:b",
                                        "str:\xc3\xa9\xf0\x9f\x98\x80", "}"}));
    EXPECT_EQ(transcript.reals, (std::vector<double>{0.1, 1e5, 123456789012345678901234567890.0}));
}

TEST(JsonReader, AMagnitudeBelowEveryDoubleReadsAsAZeroOfItsSign) {
    Transcript transcript;
    // 5e-324 reads as the smallest positive double, so it must survive while 1e-400 underflows.
    // The third exponent has twenty digits and overflows a 64-bit integer, yet the result must
    // still be a negative zero and not an error.
    ASSERT_FALSE(ParseJson("[1e-400,-1e-400,-1e-99999999999999999999,5e-324]", transcript).has_value());
    ASSERT_EQ(transcript.reals.size(), 4U);
    EXPECT_EQ(transcript.reals[0], 0.0);
    EXPECT_FALSE(std::signbit(transcript.reals[0]));
    EXPECT_EQ(transcript.reals[1], 0.0);
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(transcript.reals[1]));
    EXPECT_TRUE(std::signbit(transcript.reals[2]));
    EXPECT_EQ(transcript.reals[3], 5e-324);
}

TEST(JsonReader, WellFormedTextGivesItsEvents) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> events;
    };
    // Raw strings leave the escapes for the reader to decode; the ordinary literals hold the bytes
    // themselves. The escaped NUL needs an explicit length of 7 for its expected text, which would
    // otherwise end at the NUL.
    const Case cases[] = {
        {"whitespace anywhere",
         " \t\r\n[ 1 , { \"a\" : null } , true,false ]\n",
         {"[", "uint:1", "{", "key:a", "null", "}", "true", "false", "]"}},
        {"a byte-order mark before the value", "\xEF\xBB\xBF{}", {"{", "}"}},
        {"every two-character escape", R"(["\"\\\/\b\f\n\r\t"])", {"[", "str:\"\\/\b\f\n\r\t", "]"}},
        {"an escaped NUL", R"("a\u0000b")", {std::string("str:a\0b", 7)}},
        {"upper-case hex digits", R"("\u00C9\uD83D\uDE00")", {"str:\xc3\x89\xf0\x9f\x98\x80"}},
        {"UTF-8 as it stands, delete included",
         "\"\xc3\xa9\xe2\x82\xac\xf4\x8f\xbf\xbf\x7f\"",
         {"str:\xc3\xa9\xe2\x82\xac\xf4\x8f\xbf\xbf\x7f"}},
        {"UTF-8 after an escape", "\"\\n\xc3\xa9\"", {"str:\n\xc3\xa9"}},
        {"an escaped key", R"({"k\u00e9y":"v"})", {"{", "key:k\xc3\xa9y", "str:v", "}"}},
        {"empty containers", R"([{},[],""])", {"[", "{", "}", "[", "]", "str:", "]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventsOf(c.text), c.events);
    }
}

TEST(JsonReader, NestingUpToTheLimitIsRead) {
    // The limit itself is still allowed. Each level gives one opening and one closing event, hence
    // twice the limit.
    const std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_EQ(EventsOf(text).size(), 2 * kMaxJsonDepth);
}

TEST(JsonReader, AStringWithoutEscapesIsAViewOfTheText) {
    const std::string text = R"(["plain \u00e9",{"key":"plain"}])";
    Transcript transcript;
    ASSERT_FALSE(ParseJson(text, transcript).has_value());
    // Two and not three: the member name "key" goes to Key(), which does not add to this list.
    ASSERT_EQ(transcript.strings.size(), 2U);
    const auto inText = [&](std::string_view view) {
        // The built-in < gives no dependable answer for pointers into different objects, and a
        // decoded string lies outside the text; std::less orders all pointers.
        const std::less<const char*> before;
        return !before(view.data(), text.data()) && before(view.data(), text.data() + text.size());
    };
    EXPECT_FALSE(inText(transcript.strings[0])); // decoded
    EXPECT_TRUE(inText(transcript.strings[1]));
    EXPECT_EQ(transcript.strings[1], "plain");
}

// A malformed text: the message's start and the byte the error points at.
struct MalformedCase {
    const char* name;
    std::string text;
    // Only the beginning, because the reader appends the line and column to its message.
    std::string message;
    // Counted in bytes from 0; it equals the length of the text when the text ends too early.
    std::size_t offset;
};

TEST(JsonReader, MalformedTextIsAClearErrorAtItsPlace) {
    const std::string tooDeep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
    // A million unclosed brackets must fail at the same place as one bracket too many. The depth
    // check therefore has to act while reading, before nesting this deep can use up the call
    // stack.
    const std::string farTooDeep(1'000'000, '[');
    const MalformedCase cases[] = {
        {"empty", "", "unexpected end of the text", 0},
        {"only space", " \n ", "unexpected end of the text", 3},
        {"truncated after a colon", R"({"a":)", "unexpected end of the text", 5},
        {"truncated after a comma", "[1,", "unexpected end of the text", 3},
        {"truncated after a value", R"({"a":1)", "unexpected end of the text", 6},
        {"truncated string", R"("abc)", "unterminated string", 4},
        {"truncated escape", R"("ab\)", "unterminated string", 4},
        {"truncated \\u", R"("\u12)", "expected four hexadecimal digits after \\u", 5},
        {"truncated literal", "tru", "unknown literal", 0},
        {"misspelt literal", "nul", "unknown literal", 0},
        {"upper-case literal", "True", "unexpected 'T' where a value was expected", 0},
        {"a lone minus", "-", "expected a digit after '-'", 1},
        {"a bare point", "1.", "expected a digit after the decimal point", 2},
        {"a point before the exponent", "[1.e5]", "expected a digit after the decimal point", 3},
        {"an empty exponent", "1e", "expected a digit in the exponent", 2},
        {"a leading zero", "01", "a number has no leading zero", 1},
        {"a plus sign", "+1", "unexpected '+' where a value was expected", 0},
        {"a leading point", ".5", "unexpected '.' where a value was expected", 0},
        {"a number too large", "1e400", "the number 1e400 is beyond the range of a double", 0},
        {"an exponent beyond every integer", "1e99999999999999999999",
         "the number 1e99999999999999999999 is beyond the range of a double", 0},
        {"a negative number too large", "[-1e400]", "the number -1e400 is beyond the range of a double", 1},
        {"an unknown escape", R"("\x")", "unknown escape in a string", 1},
        {"an upper-case \\U", R"("\U0041")", "unknown escape in a string", 1},
        {"a bad hex digit", R"("\u12G4")", "expected four hexadecimal digits after \\u", 5},
        {"a lone high surrogate", R"("\ud83d")", "a high surrogate without a low one after it", 1},
        {"a high surrogate before a letter", R"("\ud83d\u0041")",
         "a high surrogate without a low one after it", 1},
        {"two high surrogates", R"("a\ud83d\ud83d")", "a high surrogate without a low one after it", 2},
        {"a lone low surrogate", R"("\ude00")", "a low surrogate without a high one before it", 1},
        {"an overlong slash in two bytes", "\"\xC0\xAF\"", "invalid UTF-8 in a string", 1},
        {"an overlong slash in three bytes", "\"\xE0\x80\xAF\"", "invalid UTF-8 in a string", 1},
        {"an overlong slash in four bytes", "\"\xF0\x80\x80\xAF\"", "invalid UTF-8 in a string", 1},
        {"an encoded surrogate", "\"\xED\xA0\x80\"", "invalid UTF-8 in a string", 1},
        {"beyond U+10FFFF", "\"\xF4\x90\x80\x80\"", "invalid UTF-8 in a string", 1},
        {"a stray continuation byte", "\"ab\x80\"", "invalid UTF-8 in a string", 3},
        {"a cut sequence", "\"\xE2\x82\"", "invalid UTF-8 in a string", 1},
        {"bad UTF-8 after an escape", "\"\\n\xFF\"", "invalid UTF-8 in a string", 3},
        {"a raw tab in a string", "\"a\tb\"", "a control character in a string must be escaped", 2},
        {"nesting one deeper than the limit", tooDeep,
         "objects and arrays nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", kMaxJsonDepth},
        {"nesting far deeper than the limit", farTooDeep,
         "objects and arrays nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", kMaxJsonDepth},
        {"garbage after an object", "{} x", "unexpected text after the value", 3},
        {"a second value", "1 2", "unexpected text after the value", 2},
        {"a closing bracket too many", "[1] ]", "unexpected text after the value", 4},
        {"a trailing comma in an object", R"({"a":1,})", "expected a member name", 7},
        {"a trailing comma in an array", "[1,]", "unexpected ']' where a value was expected", 3},
        {"a missing comma", "[1 2]", "expected ',' or ']'", 3},
        {"a missing colon", R"({"a" 1})", "expected ':' after the member name", 5},
        {"a number as a member name", "{1:2}", "expected a member name", 1},
        {"a mismatched bracket", R"({"a":1])", "expected ',' or '}'", 6},
        {"a second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF{}",
         "unexpected byte 0xEF where a value was expected", 3},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transcript transcript;
        const auto error = ParseJson(c.text, transcript);
        // ASSERT, because the checks below read through the optional.
        ASSERT_TRUE(error.has_value());
        // A fault in the text must not look like a parse that the handler ended.
        EXPECT_FALSE(error->stoppedByHandler);
        EXPECT_EQ(error->message.substr(0, c.message.size()), c.message) << error->message;
        EXPECT_EQ(error->offset, c.offset) << error->message;
    }
}

TEST(JsonReader, AnErrorNamesItsLineAndColumn) {
    Transcript transcript;
    const auto error = ParseJson("{\n  \"a\": tru\n}", transcript);
    ASSERT_TRUE(error.has_value());
    // The first line takes 2 bytes with its newline, and tru starts 7 bytes into the second:
    // offset 9, and column 8 because columns count from 1.
    EXPECT_EQ(error->offset, 9U);
    EXPECT_EQ(error->line, 2U);
    EXPECT_EQ(error->column, 8U);
    EXPECT_EQ(error->message, "unknown literal at line 2, column 8");
}

TEST(JsonReader, AHandlerCanStopTheParse) {
    Transcript transcript;
    // The parse ends on the second event, the key a, so neither the value 1 nor the member b is
    // reported.
    transcript.stopAfter = 2;
    const auto error = ParseJson(R"({"a":1,"b":2})", transcript);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->stoppedByHandler);
    EXPECT_EQ(transcript.events.size(), 2U);
}

} // namespace
} // namespace engine
