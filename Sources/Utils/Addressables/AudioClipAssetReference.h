#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Sources/Utils/Addressables/SelvicAssetReference.h"

#include <string>
#include <utility>

namespace Ostrel {

// A sound loaded when it is first played.
class AudioClipAssetReference final : public SelvicAssetReference<engine::AudioClip> {
public:
    AudioClipAssetReference() = default;
    explicit AudioClipAssetReference(std::string guid)
        : SelvicAssetReference(std::move(guid)) {}
};

} // namespace Ostrel
