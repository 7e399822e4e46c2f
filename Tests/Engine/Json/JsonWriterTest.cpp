/*
 * Checks the text that the JSON writer builds from a sequence of calls. The writer puts in commas
 * and colons itself, escapes strings down to plain ASCII, and reports through its return value
 * when a string or number could not be written faithfully. In that case it still writes a
 * substitute, so the document stays well formed.
 */
#include "Engine/Json/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Writes one string as a whole document. The optional flag receives what String() returned:
// whether the input was valid UTF-8.
std::string Quoted(std::string_view utf8, bool* valid = nullptr) {
    JsonWriter writer;
    const bool wasValid = writer.String(utf8);
    if (valid != nullptr) {
        *valid = wasValid;
    }
    return writer.Take();
}

TEST(JsonWriter, MembersAndElementsAreSeparatedWithoutWhitespace) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("a");
    writer.BeginObject();
    writer.EndObject();
    writer.Key("b");
    writer.BeginArray();
    writer.Integer(1);
    writer.Bool(false);
    writer.Null();
    writer.EndArray();
    writer.Key("c");
    // Written as a subtraction because C++ has no negative literals: 9223372036854775808 on its
    // own does not fit a signed 64-bit type.
    writer.Integer(-9223372036854775807 - 1);
    writer.EndObject();
    EXPECT_EQ(writer.text(), R"({"a":{},"b":[1,false,null],"c":-9223372036854775808})");
}

struct EscapeCase {
    std::string input;
    std::string written;
};

TEST(JsonWriter, EscapesEverythingOutsidePrintableAscii) {
    // Delete, 0x7f, is escaped although it is ASCII. The string with a NUL inside needs its
    // length, or it would end after "nul".
    const EscapeCase cases[] = {
        {"plain ~text~", R"("plain ~text~")"},
        {"\"\\", R"("\"\\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\xc3\xa9", R"("\u00e9")"},               // e with acute accent
        {"\xe2\x82\xac", R"("\u20ac")"},           // euro sign
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"}, // an emoji: its surrogate pair
        {"\xf4\x8f\xbf\xbf", R"("\udbff\udfff")"}, // the last code point
    };
    for (const EscapeCase& c : cases) {
        // Starts as the opposite of the expected result, so a flag that was never set fails the
        // test.
        bool valid = false;
        EXPECT_EQ(Quoted(c.input, &valid), c.written) << c.written;
        EXPECT_TRUE(valid) << c.written;
    }
}

TEST(JsonWriter, InvalidUtf8BecomesTheReplacementCharacterAndIsReported) {
    // Some literals are split because a hex escape takes in every hex digit that follows, so
    // "\xffb" would be one escape. A sequence with a proper lead byte gives one replacement, but
    // C0 is no lead, so C0 and AF give one each.
    const EscapeCase cases[] = {
        {"a\xff"
         "b",
         R"("a\ufffdb")"},       // a byte that starts nothing
        {"\xc3", R"("\ufffd")"}, // cut short at the end
        {"\xc3"
         "A",
         R"("\ufffdA")"},                    // cut short before a letter, which stays
        {"\xc0\xaf", R"("\ufffd\ufffd")"},   // an overlong lead is no lead
        {"\xe0\x80\xaf", R"("\ufffd")"},     // overlong three-byte form
        {"\xed\xa0\x80", R"("\ufffd")"},     // an encoded surrogate
        {"\xf4\x90\x80\x80", R"("\ufffd")"}, // beyond U+10FFFF
    };
    for (const EscapeCase& c : cases) {
        bool valid = true;
        EXPECT_EQ(Quoted(c.input, &valid), c.written) << c.written;
        EXPECT_FALSE(valid) << c.written;
    }
}

TEST(JsonWriter, NumbersAreShortestRoundTripTextAndNonFiniteOnesAreNull) {
    JsonWriter writer;
    writer.BeginArray();
    // Shortest for a float: widened to a double first, 0.1F would need many more digits.
    EXPECT_TRUE(writer.Float(0.1F));
    EXPECT_TRUE(writer.Float(1e20F));
    EXPECT_TRUE(writer.Double(1e-300));
    EXPECT_TRUE(writer.Double(0.5));
    EXPECT_TRUE(writer.Float(-0.0F));
    // JSON has no NaN or infinity; null keeps the element's place, and the false result tells the
    // caller of the loss.
    EXPECT_FALSE(writer.Double(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(writer.Float(-std::numeric_limits<float>::infinity()));
    writer.EndArray();
    EXPECT_EQ(writer.text(), "[0.1,1e+20,1e-300,0.5,-0.0,null,null]");
}

} // namespace
} // namespace engine
