/*
 * Checks that the store codec returns exactly the entries it was given and refuses a file that is
 * not whole. Most tests encode a sample store, then decode the bytes as they are, or cut, altered
 * or extended. Hand-built payloads under a matching checksum exercise the length checks instead. A
 * decode result carries optional entries and an error text, so the tests look at whether the
 * entries are present before reading them.
 */
#include "Engine/Storage/Internal/StoreFileFormat.h"

#include "Engine/Storage/Internal/Crc32.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <string>
#include <string_view>

namespace engine {
namespace {

StoreEntries SampleEntries() {
    // Keys and strings here contain spaces, newlines, a NUL and text shaped like another entry, so
    // a decoder that split on separators instead of counting bytes would fail. The explicit length
    // 4 on the binary string is needed because the constructor from a bare literal would stop at
    // its leading NUL.
    return {
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"float.tenth", 0.1F},
        {"float.negativeZero", -0.0F},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"text.empty", std::string()},
        {"text.lines", std::string("line one\nline two\n 3 s 4 key\n")},
        {"text.binary", std::string("\0\xff\x01 ", 4)},
        {"", std::string("value under the empty key")},
        {"key with spaces\nand a newline", 7},
    };
}

void ExpectSameEntries(const StoreEntries& expected, const StoreEntries& actual) {
    // A failed ASSERT leaves this helper but not the calling test. Equal sizes together with
    // finding each expected key rule out extra entries.
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [key, value] : expected) {
        const auto found = actual.find(key);
        ASSERT_NE(found, actual.end()) << key;
        // The held type is compared first: if a float came back as an int, std::get<float> below
        // would throw instead of reporting the key.
        ASSERT_EQ(value.index(), found->second.index()) << key;
        if (const auto* real = std::get_if<float>(&value)) {
            // Bit for bit, so that -0 and the denormal are told apart from 0.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*real),
                      std::bit_cast<std::uint32_t>(std::get<float>(found->second)))
                << key;
        } else {
            EXPECT_EQ(value, found->second) << key;
        }
    }
}

TEST(StoreFileFormat, RoundTripsEveryValueExactly) {
    const StoreEntries entries = SampleEntries();
    const StoreFileDecodeResult decoded = DecodeStoreFile(EncodeStoreFile(entries));
    ASSERT_TRUE(decoded.entries.has_value()) << decoded.error;
    ExpectSameEntries(entries, *decoded.entries);
}

TEST(StoreFileFormat, EmptyStoreRoundTrips) {
    const StoreFileDecodeResult decoded = DecodeStoreFile(EncodeStoreFile({}));
    // Stops the test here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(decoded.entries.has_value()) << decoded.error;
    EXPECT_TRUE(decoded.entries->empty());
}

// A global locale with a decimal comma must not change the written numbers.
struct CommaDecimal : std::numpunct<char> {
    // With these three overrides a locale-aware stream would write 1234.5 as "1.234,5".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(StoreFileFormat, NumbersDoNotDependOnTheLocale) {
    const std::string written = EncodeStoreFile({{"f", 1234.5F}});
    // The new locale takes ownership of the facet and deletes it with its last user, so there is
    // no matching delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string writtenUnderComma = EncodeStoreFile({{"f", 1234.5F}});
    const StoreFileDecodeResult decoded = DecodeStoreFile(written);
    // The global locale belongs to the whole process. It is put back before the checks, because a
    // failing ASSERT would return early and leave the comma in force for later tests.
    std::locale::global(previous);

    EXPECT_EQ(written, writtenUnderComma);
    // Two equal strings could both be wrong, so the expected digits are looked for as well.
    EXPECT_NE(written.find("1234.5"), std::string::npos);
    ASSERT_TRUE(decoded.entries.has_value()) << decoded.error;
    EXPECT_EQ(std::get<float>(decoded.entries->at("f")), 1234.5F);
}

TEST(StoreFileFormat, EveryTruncationIsDetected) {
    const std::string file = EncodeStoreFile(SampleEntries());
    // Runs from the empty file up to one byte short; the full length is left out because that file
    // is valid.
    for (std::size_t length = 0; length < file.size(); ++length) {
        EXPECT_FALSE(DecodeStoreFile(std::string_view(file).substr(0, length)).entries.has_value())
            << "accepted a file cut at " << length << " of " << file.size() << " bytes";
    }
}

TEST(StoreFileFormat, EverySingleByteCorruptionIsDetected) {
    const std::string file = EncodeStoreFile(SampleEntries());
    for (std::size_t position = 0; position < file.size(); ++position) {
        std::string corrupt = file;
        // XOR with 0x20 flips one bit, so the byte is sure to change. On letters it swaps the
        // case, 'a' to 'A', which means that a checksum digit in the wrong case has to be refused
        // too.
        corrupt[position] = static_cast<char>(corrupt[position] ^ 0x20);
        EXPECT_FALSE(DecodeStoreFile(corrupt).entries.has_value()) << "accepted a flip at byte " << position;
    }
}

TEST(StoreFileFormat, TrailingBytesAreDetected) {
    EXPECT_FALSE(DecodeStoreFile(EncodeStoreFile(SampleEntries()) + "x").entries.has_value());
}

TEST(StoreFileFormat, ForeignContentIsRejectedWithAReason) {
    const StoreFileDecodeResult decoded = DecodeStoreFile("{\"osl.music\": 1}");
    EXPECT_FALSE(decoded.entries.has_value());
    EXPECT_FALSE(decoded.error.empty());
}

// A file with a sound header around the payload, as a device might hold one
// written by something else.
std::string WithHeader(std::string_view payload, std::string_view claimedLength = {}) {
    // Eight hex digits and the terminating NUL. The checksum covers the payload alone, so a false
    // length in the header does not disturb it.
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(Crc32(payload)));
    const std::string length =
        claimedLength.empty() ? std::to_string(payload.size()) : std::string(claimedLength);
    return "OSTREL-STORE 1 " + length + " " + checksum + "\n" + std::string(payload);
}

// Lengths that claim a gigabyte (or more than any size) are checked against
// the bytes there before anything is taken or allocated.
TEST(StoreFileFormat, LengthsClaimingHugeSizesAreRefused) {
    struct Case {
        const char* what;
        std::string file;
        const char* error;
    };
    const std::string gigabyte = std::to_string(1ull << 30);
    // The first two cases lie in the header, the last two inside a payload whose header is
    // correct. The second length is above 2^64, so it cannot be parsed as a size at all and is
    // reported as a malformed header, not as a file that is too short.
    const Case cases[] = {
        {"header", WithHeader("i 1 a 1\n", gigabyte), "shorter than its header says"},
        {"header past size_t", WithHeader("i 1 a 1\n", "99999999999999999999999"), "malformed header"},
        {"key", WithHeader("i " + gigabyte + " a 1\n"), "malformed entry key"},
        {"string value", WithHeader("s 1 a " + gigabyte + " abc\n"), "bad string of key 'a'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StoreFileDecodeResult decoded = DecodeStoreFile(c.file);
        EXPECT_FALSE(decoded.entries.has_value());
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
    }
}

} // namespace
} // namespace engine
