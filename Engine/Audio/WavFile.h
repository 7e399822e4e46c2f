#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What the header of a PCM WAV file says about its samples.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    // Seconds of sound.
    float length() const;
};

// Reads a RIFF/WAVE header with an uncompressed PCM format chunk and a data
// chunk. Anything else gives nullopt and says why in `error`; a data chunk
// that claims more bytes than the file holds counts only the bytes present.
std::optional<WavInfo> ReadWavInfo(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<WavInfo> ReadWavFile(const std::string& path, std::string& error);

} // namespace engine
