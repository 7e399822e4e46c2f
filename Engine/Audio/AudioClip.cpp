/*
 * Declares the serialized fields of a sound clip and checks their values, returning the first
 * problem found or an empty string when there is none.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"

#include <cmath>
#include <filesystem>

namespace engine {

void AudioClip::DescribeFields(FieldTable<AudioClip>& fields) {
    fields.Add("file", &AudioClip::file, "PCM WAV file, relative to the content folder");
    fields.Add("length", &AudioClip::length, "Seconds of a clip without a file");
}

std::string AudioClip::Validate() const {
    // The search for ".." covers the whole text, not path segments, so a name such as "a..b.wav"
    // is refused too.
    if (!file.empty() && (std::filesystem::path(file).is_absolute() || file.find("..") != std::string::npos ||
                          file.find('\\') != std::string::npos))
        return "file '" + file + "' must be a path inside the content folder";
    if (!std::isfinite(length) || length < 0.0f)
        return "length must be a finite number of seconds, 0 or more";
    return {};
}

} // namespace engine
