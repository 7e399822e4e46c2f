#include "Engine/Storage/Internal/StoreFileFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <locale>

namespace engine {
namespace {

StoreEntries SampleEntries() {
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
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [key, value] : expected) {
        const auto found = actual.find(key);
        ASSERT_NE(found, actual.end()) << key;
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
    ASSERT_TRUE(decoded.entries.has_value()) << decoded.error;
    EXPECT_TRUE(decoded.entries->empty());
}

// A global locale with a decimal comma must not change the written numbers.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(StoreFileFormat, NumbersDoNotDependOnTheLocale) {
    const std::string written = EncodeStoreFile({{"f", 1234.5F}});
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string writtenUnderComma = EncodeStoreFile({{"f", 1234.5F}});
    const StoreFileDecodeResult decoded = DecodeStoreFile(written);
    std::locale::global(previous);

    EXPECT_EQ(written, writtenUnderComma);
    EXPECT_NE(written.find("1234.5"), std::string::npos);
    ASSERT_TRUE(decoded.entries.has_value()) << decoded.error;
    EXPECT_EQ(std::get<float>(decoded.entries->at("f")), 1234.5F);
}

TEST(StoreFileFormat, EveryTruncationIsDetected) {
    const std::string file = EncodeStoreFile(SampleEntries());
    for (std::size_t length = 0; length < file.size(); ++length) {
        EXPECT_FALSE(DecodeStoreFile(std::string_view(file).substr(0, length)).entries.has_value())
            << "accepted a file cut at " << length << " of " << file.size() << " bytes";
    }
}

TEST(StoreFileFormat, EverySingleByteCorruptionIsDetected) {
    const std::string file = EncodeStoreFile(SampleEntries());
    for (std::size_t position = 0; position < file.size(); ++position) {
        std::string corrupt = file;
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

} // namespace
} // namespace engine
