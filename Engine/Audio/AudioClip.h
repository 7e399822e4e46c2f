#pragma once

#include "Engine/Assets/Asset.h"

#include <string>

namespace engine {

template <typename T>
class FieldTable;

// A sound, named by its asset id. Its samples are a PCM WAV file beside the
// content (`file`, relative to the content folder), whose length the audio
// device reads from the file's header when the clip first plays. A clip
// without a file is a silent stand-in lasting `length` seconds.
class AudioClip : public Asset {
public:
    std::string file;
    float length = 0.0f; // seconds

    // Refuses a file outside the content folder and a length that is not a
    // finite number of seconds.
    std::string Validate() const override;

    static void DescribeFields(FieldTable<AudioClip>& fields);
};

} // namespace engine
