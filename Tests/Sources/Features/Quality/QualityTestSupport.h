#pragma once

#include "Engine/Device/DeviceInfo.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Features/Quality/QualityConfig.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"

#include <memory>

namespace Ostrel::test {

// Low, Medium and High on renderer presets 0, 1 and 2, capped at 720, 900 and 1080 pixels.
inline std::shared_ptr<QualityProfileConfig> MakeProfile(QualityLevel level, int preset, float cap) {
    auto profile = std::make_shared<QualityProfileConfig>();
    profile->level = level;
    profile->engineQualitySettingsIndex = preset;
    profile->maxResolution = cap;
    profile->maxMobileResolution = cap;
    return profile;
}

inline void FillStandardProfiles(QualityConfig& config) {
    config.qualityProfiles = {MakeProfile(QualityLevel::Low, 0, 720.0f),
                              MakeProfile(QualityLevel::Medium, 1, 900.0f),
                              MakeProfile(QualityLevel::High, 2, 1080.0f)};
}

// A settings store in memory that outlives the games run on it.
struct MemoryDeviceStore {
    engine::DeviceKeyValueStore store{
        "memory",
        engine::DeviceKeyValueStoreOptions{.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(),
                                           .lockFolder = false}};
    DevicePrefsDeviceStorageService storage{store};
};

} // namespace Ostrel::test
