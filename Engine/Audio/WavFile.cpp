/*
 * Reads the format and size of a WAV file's samples without decoding them. ReadWavFile loads the
 * whole file and passes the bytes to ReadWavInfo, which checks the RIFF header and walks the
 * chunks in file order. The format chunk must come before the data chunk, and the walk ends at the
 * first data chunk. WavInfo::length then turns the sizes found into seconds.
 */
#include "Engine/Audio/WavFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Reads four little-endian bytes: 44 AC 00 00 in hex gives 44100. The caller must make sure that
// they lie within the span. Each byte is widened before the shift, as a plain int could overflow
// at 24 bits.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8U) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16U) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24U);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8U));
}

bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

float WavInfo::length() const {
    // For 16-bit stereo a frame is 2 * 2 = 4 bytes, so 176402 data bytes at 44100 Hz give 44100
    // whole frames, or 1 second. A default WavInfo has no frame size and gives 0.
    const int frameBytes = channels * (bitsPerSample / 8);
    if (sampleRate <= 0 || frameBytes <= 0)
        return 0.0f;
    // Whole frames only: a trailing partial frame holds no sample.
    const std::uint32_t frames = dataBytes / static_cast<std::uint32_t>(frameBytes);
    return static_cast<float>(static_cast<double>(frames) / static_cast<double>(sampleRate));
}

std::optional<WavInfo> ReadWavInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    constexpr std::size_t kRiffHeader = 12;
    constexpr std::size_t kChunkHeader = 8;
    constexpr std::uint16_t kPcmFormat = 1;
    if (bytes.size() < kRiffHeader || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = kRiffHeader;
    while (at + kChunkHeader <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + kChunkHeader;
        // The loop condition keeps body within the span, so this subtraction cannot wrap below
        // zero.
        const std::size_t available = bytes.size() - body;
        if (TagIs(bytes, at, "fmt ")) {
            // Both checks are needed: the chunk must claim the 16 bytes read below, and the file
            // must really hold them.
            if (size < 16 || available < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            if (ReadU16(bytes, body) != kPcmFormat) {
                error = "not uncompressed PCM";
                return std::nullopt;
            }
            info.channels = ReadU16(bytes, body + 2);
            info.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            info.bitsPerSample = ReadU16(bytes, body + 14);
            // A rate too large for int has turned negative in the cast and is refused here as
            // well.
            if (info.channels <= 0 || info.sampleRate <= 0 ||
                (info.bitsPerSample != 8 && info.bitsPerSample != 16)) {
                error = "unsupported channels, rate or sample size";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            // The smaller value is never above the 32-bit chunk size, so the cast loses nothing.
            info.dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, available));
            return info;
        }
        // Chunks are padded to an even size.
        const std::size_t next = body + static_cast<std::size_t>(size) + (size & 1U);
        // Where size_t has 32 bits, a huge chunk size can wrap the sum around; stopping here
        // prevents an endless loop. A size that merely runs past the end fails the loop condition
        // instead.
        if (next <= at)
            break;
        at = next;
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<WavInfo> ReadWavFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    // Stream buffer iterators keep whitespace bytes, which formatted reading would skip. The extra
    // parentheses stop the line from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return ReadWavInfo(bytes, error);
}

} // namespace engine
