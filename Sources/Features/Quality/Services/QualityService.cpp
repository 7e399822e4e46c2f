/*
 * Decides the quality level by falling through a chain of sources, from configuration and storage
 * to the device's model and hardware figures, and tells whether the 120 Hz mode is supported. Each
 * answer is computed afresh on every call, so a changed stored level takes effect at the next
 * call.
 */
#include "Sources/Features/Quality/Services/QualityService.h"

#include "Sources/Features/Saves/Services/IDeviceStorageService.h"

#include <algorithm>

namespace Ostrel {
namespace {

bool Listed(const std::vector<std::string>& models, const std::string& model) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

} // namespace

QualityLevel QualityService::GetPreferredQualityLevel() const {
    // With manual selection off, the override beats a stored level. Without an override, the
    // stored level still counts even when manual selection is off.
    if (!_config.enableManualProfileSelection && _config.overrideDefaultProfileSelection) {
        const QualityLevel forced = _config.defaultProfileSelectionOverride;
        // Unknown becomes Low here, while the later, unforced override treats Unknown as not set
        // and goes on to the device rule.
        return forced == QualityLevel::Unknown ? QualityLevel::Low : forced;
    }
    // A stored value is used as it stands, even one outside the enumeration.
    if (const int stored = _storage.GetInt(kQualityStorageKey, 0); stored != 0)
        return static_cast<QualityLevel>(stored);
    if (_config.overrideDefaultProfileSelection &&
        _config.defaultProfileSelectionOverride != QualityLevel::Unknown)
        return _config.defaultProfileSelectionOverride;
    return GetPreferredQualityLevelForCurrentDevice();
}

QualityLevel QualityService::GetPreferredQualityLevelForCurrentDevice() const {
    if (_device.isEditor)
        return QualityLevel::High;
    if (_device.platform == engine::DevicePlatform::MacPlayer &&
        Listed(QualityConsts::LowMacDevices, _device.model))
        return QualityLevel::Low;
    return GetQualityLevelWithSystemSpecs();
}

QualityLevel QualityService::GetQualityLevelWithSystemSpecs() const {
    const int processors = _device.processorCount;
    const int frequency = _device.processorFrequency;
    const int memory = _device.systemMemorySize;
    const int shaderLevel = _device.graphicsShaderLevel;
    // One weak figure is enough for Low, so a figure reported as 0 also ends here.
    if (frequency < 2000 || processors < 5 || memory < 4000 || shaderLevel < 31)
        return QualityLevel::Low;
    if (processors < 7 || memory < 6000 || shaderLevel < 50)
        return QualityLevel::Medium;
    // Frequency separates the top two levels last: 8 processors, memory 8000 and shader level 50
    // give High at 2500 but Medium at 2400.
    return frequency >= 2500 ? QualityLevel::High : QualityLevel::Medium;
}

bool QualityService::IsProMotionSupported() const {
    switch (_device.platform) {
    case engine::DevicePlatform::MacPlayer:
    case engine::DevicePlatform::IosPlayer:
    case engine::DevicePlatform::TvosPlayer:
        // On these platforms only the model list counts, whatever refresh rate is reported.
        return Listed(QualityConsts::ProMotionDevices, _device.model);
    case engine::DevicePlatform::Other:
        break;
    }
    return _device.refreshRate.Hertz() > 89.0;
}

} // namespace Ostrel
