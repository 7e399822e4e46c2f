/*
 * Checks number, date and text formatting in the style of .NET format strings, always in the
 * invariant culture. FormatValue() writes one argument with one format; FormatComposite() fills a
 * template whose placeholders carry an index, an optional width and an optional format. A format
 * or template that cannot be applied throws FormatError.
 */
#include "Engine/Locale/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One row of the table: a value of any supported type, its format, which may be empty, and the
// exact text expected.
struct ValueCase {
    FormatArgument argument;
    std::string format;
    std::string expected;
};

class FormatValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormatValueTest, WritesTheValueInTheInvariantCulture) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(FormatValue(c.argument, c.format), c.expected) << "format \"" << c.format << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatValueTest,
    ::testing::Values(
        // Plain text forms.
        ValueCase{12, "", "12"}, ValueCase{-7, "", "-7"}, ValueCase{2.5, "", "2.5"},
        ValueCase{0.1f, "", "0.1"}, ValueCase{0.1, "", "0.1"}, ValueCase{1e15, "", "1E+15"},
        ValueCase{123456789012345.0, "", "123456789012345"}, ValueCase{0.00001, "", "1E-05"},
        ValueCase{0.0001, "", "0.0001"}, ValueCase{1e7f, "", "1E+07"}, ValueCase{true, "", "True"},
        ValueCase{false, "", "False"}, ValueCase{"text", "D", "text"}, ValueCase{FormatArgument(), "", ""},
        // Custom number formats.
        ValueCase{2.5, "000.00", "002.50"}, ValueCase{123.456, "000.00", "123.46"},
        ValueCase{1234.5, "000.00", "1234.50"}, ValueCase{2.5f, "0", "3"}, ValueCase{-0.004, "0.00", "0.00"},
        ValueCase{-1.5, "0.0", "-1.5"}, ValueCase{7, "000", "007"}, ValueCase{1.5, "#.##", "1.5"},
        ValueCase{0.5, "#.00", ".50"}, ValueCase{1234567, "#,##0", "1,234,567"},
        ValueCase{42, "'No.' 0", "No. 42"},
        // Standard number formats.
        ValueCase{42, "D5", "00042"}, ValueCase{-42, "D4", "-0042"}, ValueCase{3.14159, "F2", "3.14"},
        ValueCase{3, "F", "3.00"}, ValueCase{1234567.891, "N2", "1,234,567.89"},
        ValueCase{1234, "N0", "1,234"}, ValueCase{3.14159, "G3", "3.14"}, ValueCase{123456, "G", "123456"},
        // Dates.
        ValueCase{DateTime::FromParts(2024, 3, 5, 9, 7, 2), "yyyy-MM-dd", "2024-03-05"},
        ValueCase{DateTime::FromParts(2024, 3, 5, 9, 7, 2), "HH:mm:ss", "09:07:02"},
        ValueCase{DateTime::FromParts(2024, 3, 5, 21, 7, 2), "G", "03/05/2024 21:07:02"},
        ValueCase{DateTime::FromParts(2024, 3, 5, 21, 7, 2), "", "03/05/2024 21:07:02"},
        ValueCase{DateTime::FromParts(2024, 3, 5, 21, 7, 2), "g", "03/05/2024 21:07"},
        ValueCase{DateTime::FromParts(2024, 3, 5, 21, 7, 2), "ddd d MMM yy h tt", "Tue 5 Mar 24 9 PM"}));

TEST(FormatValue, AFormatTheValueCannotTakeIsAFormatError) {
    // D pads whole numbers, so 2.5 is refused, although 42 with D5 is accepted above.
    EXPECT_THROW(FormatValue(2.5, "D2"), FormatError);
    EXPECT_THROW(FormatValue(12, "X"), FormatError);
    EXPECT_THROW(FormatValue(DateTime::FromParts(2024, 1, 1), "Q"), FormatError);
    EXPECT_THROW(FormatValue(1.0, "0'unterminated"), FormatError);
}

TEST(FormatComposite, FillsPlaceholdersWithAlignmentAndFormat) {
    EXPECT_EQ(FormatComposite("Level {0}", {12}), "Level 12");
    // Placeholders may come in any order. The brackets around {3} are plain text, and those in
    // "[Net]" come from the argument.
    EXPECT_EQ(FormatComposite("[{3}]{0:000.00}: {1}{2}", {2.5, "[Net]", "message", 120}),
              "[120]002.50: [Net]message");
    // A positive width pads on the left and a negative one on the right. A space is allowed after
    // the comma: 2.25 becomes 2.3 and is padded to four characters.
    EXPECT_EQ(FormatComposite("{0,5}|{0,-5}|{1, 4:F1}", {42, 2.25}), "   42|42   | 2.3");
    // Doubled braces stand for one literal brace, so the three on each side are a literal brace
    // plus the placeholder's own.
    EXPECT_EQ(FormatComposite("{{{0}}} {1} {0}", {"a", "b"}), "{a} b a");
    EXPECT_EQ(FormatComposite("no placeholders }} {{", {}), "no placeholders } {");
}

TEST(FormatComposite, PlaceholdersThatDoNotFitTheArgumentsAreFormatErrors) {
    // Each template gets the single argument 5, so {1} is already out of range. A space before the
    // index is refused, unlike the one after the comma.
    const std::vector<std::string> bad = {"{1}",  "{0",    "{x}", "text }", "{0,}", "{0:F2",
                                          "{-1}", "{0,a}", "{",   "{0:{}}", "{ 0}"};
    for (const std::string& format : bad)
        EXPECT_THROW(FormatComposite(format, {5}), FormatError) << format;
}

} // namespace
} // namespace engine
