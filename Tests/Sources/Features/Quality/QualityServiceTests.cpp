/*
 * Checks how QualityService picks a quality level and whether it reports 120 Hz support, from a
 * stored value, a config and a description of the device. The fixture holds those three inputs, a
 * test edits them, and a service built afterwards is asked for its answer. Tables cover the
 * hardware rule and the order in which the stored value, the override and the device rule are
 * tried. The last test asks the config itself for a profile.
 */
#include "Sources/Features/Quality/Services/QualityService.h"
#include "Tests/Sources/Features/Quality/QualityTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel {
namespace {

class QualityServiceTest : public ::testing::Test {
protected:
    QualityServiceTest() { test::FillStandardProfiles(config_); }

    // Builds a new service on each call, so edits a test makes to the store, config or device
    // between two calls are there when the next service is constructed.
    QualityService Service() { return QualityService(store_.storage, config_, device_); }

    test::MemoryDeviceStore store_;
    QualityConfig config_;
    engine::DeviceInfo device_ = engine::DeviceInfo::HeadlessDefault();
};

// One device's figures and the level they should give; the name becomes the test's suffix, so it
// has to be unique and alphanumeric.
struct SpecsCase {
    std::string name;
    int processors;
    int frequency;
    int memory;
    int shaderLevel;
    QualityLevel expected;
};

// The fixture is a plain Test, so the parameter comes in through WithParamInterface instead of
// TestWithParam.
class HardwareRuleTest : public QualityServiceTest, public ::testing::WithParamInterface<SpecsCase> {};

TEST_P(HardwareRuleTest, GivesTheLevelOfTheFigures) {
    const SpecsCase& c = GetParam();
    device_.processorCount = c.processors;
    device_.processorFrequency = c.frequency;
    device_.systemMemorySize = c.memory;
    device_.graphicsShaderLevel = c.shaderLevel;
    EXPECT_EQ(Service().GetQualityLevelWithSystemSpecs(), c.expected);
    // With nothing stored and no override, the first start asks this rule.
    EXPECT_EQ(Service().GetPreferredQualityLevel(), c.expected);
}

// Each row after Strong changes a single figure, which shows that one weak figure is enough to
// lower the level. With the rest strong, six cores give Medium and four give Low, and a frequency
// of 0 counts as Low rather than being ignored.
INSTANTIATE_TEST_SUITE_P(
    Figures, HardwareRuleTest,
    ::testing::Values(SpecsCase{"Strong", 8, 2800, 8000, 50, QualityLevel::High},
                      SpecsCase{"SixCores", 6, 2800, 8000, 50, QualityLevel::Medium},
                      SpecsCase{"LittleMemory", 8, 2800, 3500, 50, QualityLevel::Low},
                      SpecsCase{"UnreportedFrequency", 8, 0, 8000, 50, QualityLevel::Low},
                      SpecsCase{"HeadlessDefault", 8, 2800, 8000, 45, QualityLevel::Medium},
                      SpecsCase{"SlowStrong", 8, 2400, 8000, 50, QualityLevel::Medium},
                      SpecsCase{"FourCores", 4, 2800, 8000, 50, QualityLevel::Low},
                      SpecsCase{"OldShaders", 8, 2800, 8000, 30, QualityLevel::Low}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(QualityServiceTest, TheEditorIsHighAndLowEndMacsAreLowWithoutTheHardwareRule) {
    device_.isEditor = true;
    device_.processorCount = 1; // the hardware rule would say Low
    EXPECT_EQ(Service().GetPreferredQualityLevelForCurrentDevice(), QualityLevel::High);

    // Starting over from the default drops the editor flag, which would otherwise decide the
    // answer before the model is looked at.
    device_ = engine::DeviceInfo::HeadlessDefault();
    device_.graphicsShaderLevel = 50; // High by the hardware rule
    device_.platform = engine::DevicePlatform::MacPlayer;
    device_.model = "MacBookAir7,1";
    EXPECT_EQ(Service().GetPreferredQualityLevelForCurrentDevice(), QualityLevel::Low);
    // Listed models count only on the macOS player, and only exactly.
    device_.model = "MacBookAir7,10";
    // "MacBookAir7,10" begins with the listed "MacBookAir7,1", so a prefix match would wrongly
    // give Low here.
    EXPECT_EQ(Service().GetPreferredQualityLevelForCurrentDevice(), QualityLevel::High);
    device_.model = "MacBookAir7,1";
    device_.platform = engine::DevicePlatform::Other;
    EXPECT_EQ(Service().GetPreferredQualityLevelForCurrentDevice(), QualityLevel::High);
}

struct PreferredCase {
    std::string name;
    bool manual;
    bool overrideOn;
    QualityLevel overrideLevel;
    int stored; // 0: nothing stored
    QualityLevel expected;
};

// With manual selection off, an active override beats the stored level, and an Unknown override
// then means Low. Otherwise a stored level comes first, next an override that is not Unknown, and
// last the device rule.
class PreferredLevelTest : public QualityServiceTest, public ::testing::WithParamInterface<PreferredCase> {};

// The headless device gives Medium by the device rule.
TEST_P(PreferredLevelTest, FollowsTheFirstRuleThatApplies) {
    const PreferredCase& c = GetParam();
    config_.enableManualProfileSelection = c.manual;
    config_.overrideDefaultProfileSelection = c.overrideOn;
    config_.defaultProfileSelectionOverride = c.overrideLevel;
    if (c.stored != 0)
        store_.storage.SetInt(kQualityStorageKey, c.stored);
    EXPECT_EQ(Service().GetPreferredQualityLevel(), c.expected);
}

// A stored 7 comes back as it stands, without being clamped to a known level. ForcedUnknownIsLow
// stores 3 to show that the stored level is passed over even when the override names no level.
INSTANTIATE_TEST_SUITE_P(
    Rules, PreferredLevelTest,
    ::testing::Values(
        PreferredCase{"StoredTwo", true, false, QualityLevel::Low, 2, QualityLevel::Medium},
        PreferredCase{"StoredBeatsAnOverride", true, true, QualityLevel::High, 1, QualityLevel::Low},
        PreferredCase{"StoredSevenAsItStands", true, false, QualityLevel::Low, 7,
                      static_cast<QualityLevel>(7)},
        PreferredCase{"ForcedOverrideBeatsStored", false, true, QualityLevel::High, 2, QualityLevel::High},
        PreferredCase{"ForcedUnknownIsLow", false, true, QualityLevel::Unknown, 3, QualityLevel::Low},
        PreferredCase{"OverrideOnFirstStart", true, true, QualityLevel::High, 0, QualityLevel::High},
        PreferredCase{"UnknownOverrideAsksTheDevice", true, true, QualityLevel::Unknown, 0,
                      QualityLevel::Medium},
        PreferredCase{"NoManualNoOverrideUsesStored", false, false, QualityLevel::High, 1, QualityLevel::Low},
        PreferredCase{"NothingAtAll", true, false, QualityLevel::Low, 0, QualityLevel::Medium}),
    [](const auto& testCase) { return testCase.param.name; });

// On the iOS player the model alone decides: iPhone14,2 passes at 60 Hz and iPhone13,2 fails at
// 120. Elsewhere the rate is a fraction, so 120000 over 1001 is about 119.88 and passes, while 89
// does not.
TEST_F(QualityServiceTest, HundredTwentyHertzByModelOnApplePlayersAndByRefreshRateElsewhere) {
    device_.platform = engine::DevicePlatform::IosPlayer;
    device_.model = "iPhone14,2";
    device_.refreshRate = {60, 1};
    EXPECT_TRUE(Service().IsProMotionSupported());
    device_.model = "iPhone13,2";
    device_.refreshRate = {120, 1};
    EXPECT_FALSE(Service().IsProMotionSupported());

    device_.platform = engine::DevicePlatform::Other;
    device_.refreshRate = {120000, 1001};
    EXPECT_TRUE(Service().IsProMotionSupported());
    device_.refreshRate = {89, 1};
    EXPECT_FALSE(Service().IsProMotionSupported());
    // The numerator alone would look fast enough; the zero denominator must give false and not a
    // division by zero.
    device_.refreshRate = {90, 0}; // an unreported rate
    EXPECT_FALSE(Service().IsProMotionSupported());
}

// A level with no profile of its own, whether out of range or Unknown, falls back to the first
// list entry, so callers still get a profile when the list is not empty.
TEST(QualityConfig, AnUnservedLevelGetsTheFirstProfile) {
    QualityConfig config;
    test::FillStandardProfiles(config);
    EXPECT_EQ(config.GetProfileForLevel(QualityLevel::High), config.qualityProfiles[2]);
    EXPECT_EQ(config.GetProfileForLevel(static_cast<QualityLevel>(7)), config.qualityProfiles[0]);
    EXPECT_EQ(config.GetProfileForLevel(QualityLevel::Unknown), config.qualityProfiles[0]);
}

} // namespace
} // namespace Ostrel
