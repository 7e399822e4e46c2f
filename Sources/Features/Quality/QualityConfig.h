#pragma once

#include "Engine/Assets/Asset.h"
#include "Sources/Features/Quality/QualityTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

inline constexpr std::pair<std::string_view, QualityLevel> kQualityLevelNames[] = {
    {"Unknown", QualityLevel::Unknown},
    {"Low", QualityLevel::Low},
    {"Medium", QualityLevel::Medium},
    {"High", QualityLevel::High},
};
constexpr const auto& EnumEntries(QualityLevel) {
    return kQualityLevelNames;
}

// The level's name; a stored value outside the enumeration reads as its number.
std::string ToString(QualityLevel level);

// The asset behind a quality profile: which renderer preset the level
// selects and the cap on the rendered resolution. The quality components
// hold it as the QualityProfile it is.
class QualityProfileConfig final : public engine::Asset, public QualityProfile {
public:
    QualityLevel level = QualityLevel::Unknown;
    // Display name of the level; the quality feature does not read it.
    std::string localizationKey;
    int engineQualitySettingsIndex = 0;
    // Caps, in pixels, on the shorter screen side: on the iOS player, and on every other platform.
    float maxMobileResolution = 1080.0f;
    float maxResolution = 1080.0f;

    // The profile's settings, or null for a profile that is not one of these assets.
    static const QualityProfileConfig* Of(const std::shared_ptr<QualityProfile>& profile);

    static void DescribeFields(engine::FieldTable<QualityProfileConfig>& fields);
};

// The quality profiles and how the first level is chosen.
class QualityConfig : public engine::Asset {
public:
    // The first entry is the fallback; the list may not be empty.
    std::vector<std::shared_ptr<QualityProfileConfig>> qualityProfiles;
    bool overrideDefaultProfileSelection = false;
    QualityLevel defaultProfileSelectionOverride = QualityLevel::Low;
    bool enableManualProfileSelection = true;

    // The first profile of the level, else the first profile of the list.
    std::shared_ptr<QualityProfileConfig> GetProfileForLevel(QualityLevel level) const;

    std::string Validate() const override;
    static void DescribeFields(engine::FieldTable<QualityConfig>& fields);
};

// Device model identifiers, compared exactly with the model the device reports.
struct QualityConsts {
    static const std::vector<std::string>
        LowMacDevices; // NOLINT(readability-identifier-naming): names given by the design
    static const std::vector<std::string>
        ProMotionDevices; // NOLINT(readability-identifier-naming): names given by the design
};

} // namespace Ostrel
