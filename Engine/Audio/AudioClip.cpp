#include "Engine/Audio/AudioClip.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"

namespace engine {

void AudioClip::DescribeFields(FieldTable<AudioClip>& fields) {
    fields.Add("length", &AudioClip::length, "Seconds of sound");
}

} // namespace engine
