#pragma once

#include "Engine/Assets/Asset.h"

namespace engine {

template <typename T>
class FieldTable;

// A sound, named by its asset id. Headless runs read no samples: the clip is
// its name and its length.
class AudioClip : public Asset {
public:
    float length = 0.0f; // seconds

    static void DescribeFields(FieldTable<AudioClip>& fields);
};

} // namespace engine
