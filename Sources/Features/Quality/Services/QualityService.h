#pragma once

#include "Engine/Device/DeviceInfo.h"
#include "Sources/Features/Quality/QualityConfig.h"

#include <string_view>

namespace Ostrel {

class IDeviceStorageService;

inline constexpr std::string_view kQualityStorageKey = "osl.quality";
inline constexpr std::string_view kEnergySaveModeStorageKey = "osl.energySaveMode";
inline constexpr std::string_view kProMotionStorageKey = "osl.proMotion";

// Answers which graphics quality level the device should use. It keeps no
// state of its own: the stored level, the configuration and the device's
// figures decide.
class QualityService {
public:
    QualityService(IDeviceStorageService& storage, const QualityConfig& config,
                   const engine::DeviceInfo& device)
        : _storage(storage)
        , _config(config)
        , _device(device) {}

    // The level to use now: a forced override, else the stored level, else
    // the configured override, else the device rule.
    QualityLevel GetPreferredQualityLevel() const;
    // The device rule: the editor and the low-end Mac models first, then the hardware rule.
    QualityLevel GetPreferredQualityLevelForCurrentDevice() const;
    // The hardware rule on processors, frequency, memory and shader level.
    QualityLevel GetQualityLevelWithSystemSpecs() const;
    // Whether the display can run at 120 Hz.
    bool IsProMotionSupported() const;

    const engine::DeviceInfo& device() const { return _device; }

private:
    IDeviceStorageService& _storage;
    const QualityConfig& _config;
    const engine::DeviceInfo& _device;
};

} // namespace Ostrel
