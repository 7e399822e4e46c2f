/*
 * Checks the Unicode category lookup and the UTF-8 decoder and encoder. The category test samples
 * single code points, including ones that are not characters at all. The UTF-8 test decodes a
 * string, compares the code points, then encodes them again and expects the same bytes.
 */
#include "Engine/Locale/UnicodeCategory.h"
#include "Engine/Locale/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(UnicodeCategory, CategoriesComeFromTheCharacterDatabase) {
    EXPECT_EQ(GetUnicodeCategory(U'A'), UnicodeCategory::Lu);
    EXPECT_EQ(GetUnicodeCategory(U'e'), UnicodeCategory::Ll);
    EXPECT_EQ(GetUnicodeCategory(0x0301), UnicodeCategory::Mn); // combining acute accent
    EXPECT_EQ(GetUnicodeCategory(0x0903), UnicodeCategory::Mc); // Devanagari visarga
    EXPECT_EQ(GetUnicodeCategory(0x20DD), UnicodeCategory::Me); // enclosing circle
    EXPECT_EQ(GetUnicodeCategory(U'7'), UnicodeCategory::Nd);
    EXPECT_EQ(GetUnicodeCategory(U'\r'), UnicodeCategory::Cc);
    EXPECT_EQ(GetUnicodeCategory(0x200D), UnicodeCategory::Cf); // zero-width joiner
    EXPECT_EQ(GetUnicodeCategory(0xD800), UnicodeCategory::Cs);
    // An unassigned code point and one past the last valid value, 0x10FFFF, both give Cn, so any
    // number can be looked up.
    EXPECT_EQ(GetUnicodeCategory(0x0378), UnicodeCategory::Cn);
    EXPECT_EQ(GetUnicodeCategory(0x110000), UnicodeCategory::Cn);
    EXPECT_EQ(GetUnicodeCategory(0x1F600), UnicodeCategory::So);
}

TEST(Utf8, DecodesEveryByteOnceAndFlagsIllFormedSequences) {
    // One character of each encoded length, 1, 2, 3 and 4 bytes.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    std::size_t offset = 0;
    std::u32string decoded;
    while (offset < text.size()) {
        const Utf8CodePoint point = DecodeUtf8(text, offset);
        EXPECT_TRUE(point.valid);
        decoded.push_back(point.value);
        offset += point.length;
    }
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));

    // In order: a lone continuation byte, a cut-off sequence, an overlong slash, a surrogate, a
    // value above 0x10FFFF and a byte UTF-8 never uses. A length of 1 lets a decoding loop move on
    // past bad input.
    for (const std::string bad : {"\x80", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        const Utf8CodePoint point = DecodeUtf8(bad, 0);
        EXPECT_FALSE(point.valid);
        EXPECT_EQ(point.length, 1u);
    }
    std::string encoded;
    for (char32_t c : decoded)
        AppendUtf8(encoded, c);
    EXPECT_EQ(encoded, text);
}

} // namespace
} // namespace engine
