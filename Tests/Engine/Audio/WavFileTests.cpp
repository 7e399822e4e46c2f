/*
 * Checks the WAV reader against files built in memory, one departure from a plain one-second clip
 * at a time. A WavSpec describes the file, MakeWav turns it into bytes with the Put helpers, and
 * ReadWavInfo must give either the right length or the exact reason for refusing. The last two
 * tests go through ReadWavFile and the disk instead.
 */
#include "Engine/Audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes the low byte first, as RIFF requires whatever the host's byte order: 22050 is 0x5622 and
// becomes 22 56 00 00.
void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
// Copies exactly four characters and no terminator, so a shorter tag needs its padding spelled
// out, as in "fmt ".
void PutTag(std::vector<std::uint8_t>& bytes, const char* tag) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 11025;
    std::uint16_t bits = 16;
    // The size written in the data chunk's header; presentData is how many bytes really follow.
    // Setting them apart makes a truncated file.
    std::uint32_t claimedData = 22050; // one second of 16-bit mono at 11025 Hz
    std::uint32_t presentData = 22050;
    bool extraChunkFirst = false;
    bool dataBeforeFormat = false;
};

std::vector<std::uint8_t> MakeWav(const WavSpec& spec) {
    std::vector<std::uint8_t> bytes;
    PutTag(bytes, "RIFF");
    PutU32(bytes, 0); // the RIFF size is not relied on
    PutTag(bytes, "WAVE");
    if (spec.extraChunkFirst) {
        PutTag(bytes, "LIST");
        PutU32(bytes, 3); // odd: padded to 4
        // The fourth byte is the padding that the size of 3 leaves out. A reader that skipped only
        // 3 bytes would look for the next chunk one byte early.
        for (int byte : {1, 2, 3, 0})
            bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    auto format = [&] {
        PutTag(bytes, "fmt ");
        PutU32(bytes, 16);
        PutU16(bytes, spec.format);
        PutU16(bytes, spec.channels);
        PutU32(bytes, spec.rate);
        // Bytes per second: 11025 * 1 * 16 / 8 = 22050 for the default spec.
        PutU32(bytes, spec.rate * spec.channels * spec.bits / 8);
        // Bytes per frame, over all channels: 2 for 16-bit mono, 4 for stereo.
        PutU16(bytes, static_cast<std::uint16_t>(spec.channels * spec.bits / 8));
        PutU16(bytes, spec.bits);
    };
    auto data = [&] {
        PutTag(bytes, "data");
        PutU32(bytes, spec.claimedData);
        bytes.resize(bytes.size() + spec.presentData, 0);
    };
    if (spec.dataBeforeFormat) {
        data();
        format();
    } else {
        format();
        data();
    }
    return bytes;
}

TEST(WavFile, LengthComesFromTheRateTheFrameSizeAndTheDataPresent) {
    struct Case {
        const char* what;
        WavSpec spec;
        // Data present over rate times frame size: stereo gives 22050 / (11025 * 4) = 0.5 s, 8-bit
        // gives 22050 / 11025 = 2 s, and the cut file 11025 / 22050 = 0.5 s although its header
        // claims 22050 bytes.
        float length;
    };
    const Case cases[] = {
        {"16-bit mono", {}, 1.0f},
        {"16-bit stereo", {.channels = 2}, 0.5f},
        {"8-bit mono", {.bits = 8}, 2.0f},
        {"a chunk before the format", {.extraChunkFirst = true}, 1.0f},
        {"data cut short counts what is there", {.presentData = 11025}, 0.5f},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto info = ReadWavInfo(MakeWav(c.spec), error);
        ASSERT_TRUE(info.has_value()) << c.what << ": " << error;
        EXPECT_NEAR(info->length(), c.length, 1e-3f) << c.what;
    }
}

TEST(WavFile, AnythingButPcmWaveIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    std::vector<std::uint8_t> notRiff = MakeWav({});
    notRiff[0] = 'X';
    std::vector<std::uint8_t> noData = MakeWav({});
    // Keeps the 12-byte RIFF header, the 8-byte chunk header and the 16-byte format body, so the
    // file ends right where the data chunk would begin.
    noData.resize(12 + 8 + 16);
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"another container", notRiff, "not a RIFF/WAVE file"},
        {"compressed", MakeWav({.format = 3}), "not uncompressed PCM"},
        {"24-bit", MakeWav({.bits = 24}), "unsupported channels, rate or sample size"},
        {"no channels", MakeWav({.channels = 0}), "unsupported channels, rate or sample size"},
        {"data first", MakeWav({.dataBeforeFormat = true}), "data chunk before the format chunk"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadWavInfo(c.bytes, error).has_value()) << c.what;
        // Compared whole, so rewording a message in the reader means changing it here too.
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

TEST(WavFile, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(ReadWavFile("/nonexistent/Click.wav", error).has_value());
    EXPECT_NE(error.find("/nonexistent/Click.wav"), std::string::npos) << error;
}

TEST(WavFile, TheGamesGeneratedClipsRead) {
    std::string error;
    const auto info = ReadWavFile(std::string(OSTREL_CONTENT_DIR) + "/Configs/Audio/Clips/Music.wav", error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_NEAR(info->length(), 4.0f, 0.001f);
}

} // namespace
} // namespace engine
