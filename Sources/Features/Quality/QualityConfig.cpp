/*
 * Reads the graphics-quality configuration and picks a profile from it. DescribeFields ties asset
 * fields to members and rejects out-of-range numbers, Validate rejects a list that is empty or
 * holds null, and GetProfileForLevel then searches that list for a level. Callers that hold a
 * profile only as its QualityProfile base get the settings back through Of. The two device lists
 * at the end feed exact model comparisons.
 */
#include "Sources/Features/Quality/QualityConfig.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"

#include <algorithm>

namespace Ostrel {

std::string ToString(QualityLevel level) {
    for (const auto& [name, value] : kQualityLevelNames)
        if (value == level)
            return std::string(name);
    // A stored 7 matches no table entry and comes out as "7", so log messages can show stray
    // values.
    return std::to_string(static_cast<int>(level));
}

const QualityProfileConfig* QualityProfileConfig::Of(const std::shared_ptr<QualityProfile>& profile) {
    // The cast of a null pointer yields null, so an empty profile and one of another type look the
    // same to callers. The result is a borrowed pointer, valid only while a shared owner keeps the
    // profile alive.
    return dynamic_cast<const QualityProfileConfig*>(profile.get());
}

void QualityProfileConfig::DescribeFields(engine::FieldTable<QualityProfileConfig>& fields) {
    fields.Add("level", &QualityProfileConfig::level, "The level this profile serves");
    fields.Add("localizationKey", &QualityProfileConfig::localizationKey, "Display name of the level");
    fields.AddChecked(
        "engineQualitySettingsIndex", &QualityProfileConfig::engineQualitySettingsIndex,
        [](int v) { return v >= 0; }, "a renderer preset index of 0 or more");
    // Zero is refused because ResolutionScalingSystem divides the cap by the screen side, and a
    // cap of 0 would give a render scale of 0.
    fields.AddChecked(
        "maxMobileResolution", &QualityProfileConfig::maxMobileResolution, [](float v) { return v > 0.0f; },
        "a resolution in pixels above 0", "Cap on the shorter screen side on the iOS player");
    fields.AddChecked(
        "maxResolution", &QualityProfileConfig::maxResolution, [](float v) { return v > 0.0f; },
        "a resolution in pixels above 0", "Cap on the shorter screen side elsewhere");
}

std::shared_ptr<QualityProfileConfig> QualityConfig::GetProfileForLevel(QualityLevel level) const {
    // List order decides between duplicates: the first profile of the level wins. Null entries are
    // skipped here, so the search works on a list that was not validated.
    const auto found =
        std::find_if(qualityProfiles.begin(), qualityProfiles.end(),
                     [level](const auto& profile) { return profile && profile->level == level; });
    if (found != qualityProfiles.end())
        return *found;
    // With profiles for Low and High only, in that order, a request for Medium returns Low's
    // profile. An empty list gives null.
    return qualityProfiles.empty() ? nullptr : qualityProfiles.front();
}

std::string QualityConfig::Validate() const {
    if (qualityProfiles.empty())
        return "qualityProfiles: expected at least one profile (the first is the fallback)";
    // The reported position counts from 0, so a null second entry reads "qualityProfiles/1". An
    // empty result string means the asset is valid.
    for (std::size_t i = 0; i < qualityProfiles.size(); ++i)
        if (!qualityProfiles[i])
            return "qualityProfiles/" + std::to_string(i) + ": expected a profile, not null";
    return {};
}

void QualityConfig::DescribeFields(engine::FieldTable<QualityConfig>& fields) {
    fields.Add("qualityProfiles", &QualityConfig::qualityProfiles, "The first entry is the fallback");
    fields.Add("overrideDefaultProfileSelection", &QualityConfig::overrideDefaultProfileSelection,
               "Use the override instead of the device rule");
    fields.Add("defaultProfileSelectionOverride", &QualityConfig::defaultProfileSelectionOverride);
    fields.Add("enableManualProfileSelection", &QualityConfig::enableManualProfileSelection,
               "The player may choose the level");
}

const std::vector<std::string> QualityConsts::LowMacDevices = {
    "MacBook8,1",
    "MacBookAir7,1",
    "MacBookPro12,1",
    "MacBookAir8,2",
};

const std::vector<std::string> QualityConsts::ProMotionDevices = {
    "iPad6,3",    "iPad6,4",    "iPad6,7",        "iPad6,8",        "iPad8,1",        "iPad8,2",
    "iPad8,3",    "iPad8,4",    "iPad8,5",        "iPad8,6",        "iPad8,7",        "iPad8,8",
    "iPad8,9",    "iPad8,10",   "iPad8,11",       "iPad8,12",       "iPad13,4",       "iPad13,5",
    "iPad13,6",   "iPad13,7",   "iPad13,8",       "iPad13,9",       "iPad13,10",      "iPad13,11",
    "iPhone14,2", "iPhone14,3", "MacBookPro18,3", "MacBookPro18,4", "MacBookPro18,1", "MacBookPro18,2",
};

} // namespace Ostrel
