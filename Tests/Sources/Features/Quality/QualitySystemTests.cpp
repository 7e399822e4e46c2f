/*
 * Builds a game on an in-memory settings store and a headless device description, steps it, and
 * checks what the quality systems leave behind: the level in the meta context, the number written
 * back to the store, the frame rate, the presets chosen in the renderer and the log lines.
 * Whatever a test wants read at start-up, be it a stored setting or a changed profile, has to be
 * in place before Start builds the game. Later changes go through the meta context and take effect
 * in the following Step. The render scale cases need no game and call the calculation directly.
 */
#include "Engine/Core/Log.h"
#include "Sources/Features/Quality/Systems/QualitySystems.h"
#include "Tests/Sources/Features/Quality/QualityGame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using test::QualityGame;

class QualitySystemTest : public ::testing::Test {
protected:
    // The sink is attached before a game exists, so messages logged during start-up are recorded
    // too. The profiles are filled in here as well, which leaves a test free to alter one before
    // Start.
    QualitySystemTest() {
        runtime_.log().AddSink(log_);
        test::FillStandardProfiles(config_);
    }

    // Kept out of the constructor so that a test can first change the store or the config. The
    // helpers meta, Level and Profile read through game_ and are valid only after this call.
    QualityGame& Start() {
        game_.emplace(runtime_, store_, config_, device_);
        return *game_;
    }
    MetaContext& meta() { return game_->contexts.meta(); }
    QualityLevel Level() { return meta().qualityLevel().value; }
    const QualityProfileConfig* Profile() { return QualityProfileConfig::Of(meta().qualityProfile().value); }
    // The fallback 0 is none of the numbers the tests expect, so a level that was never written
    // cannot pass for a stored one.
    int StoredLevel() { return store_.storage.GetInt(kQualityStorageKey, 0); }
    int FrameRate() const { return runtime_.time().targetFrameRate(); }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> log_ = std::make_shared<engine::RecordingLogSink>();
    test::MemoryDeviceStore store_;
    QualityConfig config_;
    engine::DeviceInfo device_ = engine::DeviceInfo::HeadlessDefault();
    // Declared last, so the game is destroyed before the runtime, store, config and device it was
    // built from.
    std::optional<QualityGame> game_;
};

TEST_F(QualitySystemTest, FirstStartAppliesAndStoresTheDevicesLevel) {
    QualityGame& game = Start();
    game.Step();
    // Nothing is stored yet, so the level comes from the device; the headless description yields
    // Medium, which is stored as 2.
    EXPECT_EQ(Level(), QualityLevel::Medium);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(game.Selections(), std::vector<std::string>{"Medium"});
    // 900 pixels on a 1080-pixel side.
    EXPECT_NEAR(game.renderQuality.current()->renderScale, 900.0f / 1080.0f, 1e-6f);
    EXPECT_TRUE(log_->ContainsFrom("Quality", "Medium, render scale 0.83"));
    // Neither mode set: start-up's frame rate stands.
    EXPECT_EQ(FrameRate(), -1);
    EXPECT_FALSE(meta().isEnergySaveMode());
}

// The level itself stays 7, both in the context and in the store. Only the profile falls back, to
// the first entry of the config's list, which is Low here.
TEST_F(QualitySystemTest, AStoredLevelOutsideTheEnumerationGetsTheFirstProfileAndAWarning) {
    store_.storage.SetInt(kQualityStorageKey, 7);
    QualityGame& game = Start();
    game.Step();
    EXPECT_EQ(static_cast<int>(Level()), 7);
    ASSERT_NE(Profile(), nullptr);
    EXPECT_EQ(Profile()->level, QualityLevel::Low);
    EXPECT_EQ(game.Selections(), std::vector<std::string>{"Low"});
    EXPECT_TRUE(log_->Contains("no quality profile serves level 7", engine::LogLevel::Warning));
    EXPECT_EQ(StoredLevel(), 7);
}

// The store asks for 3, High, but energy-save wins before anything is applied: the selections hold
// Low alone, with no High before it. The stored 3 is overwritten by 1, and the scale is 720 / 1080
// = 0.67.
TEST_F(QualitySystemTest, EnergySaveStoredAtStartAppliesOnlyLowAtThirtyFps) {
    store_.storage.SetInt(kQualityStorageKey, 3);
    store_.storage.SetBool(kEnergySaveModeStorageKey, true);
    QualityGame& game = Start();
    game.Step();
    EXPECT_EQ(Level(), QualityLevel::Low);
    EXPECT_EQ(Profile()->level, QualityLevel::Low);
    EXPECT_EQ(game.Selections(), std::vector<std::string>{"Low"});
    EXPECT_EQ(FrameRate(), 30);
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_TRUE(meta().isEnergySaveMode());
    EXPECT_TRUE(log_->ContainsFrom("Quality", "Low, render scale 0.67, 30 fps"));
}

// With both modes stored as on, 120 Hz wins and the energy-save flag is cleared in the store as
// well as in the context.
TEST_F(QualitySystemTest, HundredTwentyHertzStoredAtStartRunsAtHundredTwentyAndEndsEnergySave) {
    store_.storage.SetBool(kEnergySaveModeStorageKey, true);
    store_.storage.SetBool(kProMotionStorageKey, true);
    QualityGame& game = Start();
    game.Step();
    EXPECT_EQ(FrameRate(), 120);
    EXPECT_TRUE(meta().isProMotionMode());
    EXPECT_FALSE(meta().isEnergySaveMode());
    // The fallbacks are the opposite of the expected values, so a missing key would fail these two
    // checks.
    EXPECT_FALSE(store_.storage.GetBool(kEnergySaveModeStorageKey, true));
    EXPECT_TRUE(store_.storage.GetBool(kProMotionStorageKey, false));
}

// The name becomes the suffix of the generated test's name, so it must be unique and free of
// spaces.
struct ScaleCase {
    std::string name;
    engine::DevicePlatform platform;
    int width;
    int height;
    float expected;
};

class RenderScaleTest : public QualitySystemTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RenderScaleTest, CapsTheShorterSide) {
    const ScaleCase& c = GetParam();
    QualityProfileConfig profile;
    profile.maxResolution = 1080.0f;
    profile.maxMobileResolution = 720.0f;
    device_.platform = c.platform;
    device_.screenWidth = c.width;
    device_.screenHeight = c.height;
    EXPECT_FLOAT_EQ(ResolutionScalingSystem::RenderScale(profile, device_), c.expected);
}

// The scale is the cap divided by the shorter side, never above 1: 1080 / 1440 = 0.75, and 720 /
// 1440 = 0.5 with the mobile cap. A 720-pixel side would give 1.5 and is held at 1. A screen
// reported as 0 by 0 also gives 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, RenderScaleTest,
    ::testing::Values(ScaleCase{"LargeScreen", engine::DevicePlatform::Other, 1440, 3200, 0.75f},
                      ScaleCase{"CapEqualsShorter", engine::DevicePlatform::Other, 1080, 2400, 1.0f},
                      ScaleCase{"SmallScreen", engine::DevicePlatform::Other, 720, 1600, 1.0f},
                      ScaleCase{"LandscapeUsesTheHeight", engine::DevicePlatform::Other, 3200, 1440, 0.75f},
                      ScaleCase{"IosUsesTheMobileCap", engine::DevicePlatform::IosPlayer, 1440, 3200, 0.5f},
                      ScaleCase{"UnreportedScreen", engine::DevicePlatform::Other, 0, 0, 1.0f}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(QualitySystemTest, ReplacingTheLevelWithItselfAppliesItAgain) {
    QualityGame& game = Start();
    game.Step();
    const std::size_t changes = game.renderQuality.changes().size();
    // Overwrites the stored 2, so that finding 2 again afterwards proves a new write.
    store_.storage.SetInt(kQualityStorageKey, 0);
    meta().ReplaceQualityLevel(QualityLevel::Medium);
    game.Step();
    // Preset and render scale once more, and the level written again.
    EXPECT_EQ(game.renderQuality.changes().size(), changes + 2);
    EXPECT_EQ(game.renderQuality.changes().back().preset, "Medium");
    EXPECT_EQ(StoredLevel(), 2);
}

TEST_F(QualitySystemTest, EnergySaveAndTheLevelHoldEachOtherOverTwoSteps) {
    QualityGame& game = Start();
    game.Step();
    // 120 Hz is switched on first, so that energy-save has something to switch off below.
    meta().isProMotionMode(true);
    game.Step();
    EXPECT_EQ(FrameRate(), 120);

    // Energy-save on: Low, 120 Hz off, 30 fps, all in one step.
    meta().isEnergySaveMode(true);
    game.Step();
    EXPECT_EQ(Level(), QualityLevel::Low);
    EXPECT_FALSE(meta().isProMotionMode());
    EXPECT_EQ(FrameRate(), 30);
    EXPECT_EQ(StoredLevel(), 1);

    // Picking Medium ends energy-save in the same step ...
    meta().ReplaceQualityLevel(QualityLevel::Medium);
    game.Step();
    EXPECT_FALSE(meta().isEnergySaveMode());
    EXPECT_EQ(StoredLevel(), 2);
    // Once a mode has been on, leaving it gives 60 fps, not the -1 that a first start without
    // modes keeps.
    EXPECT_EQ(FrameRate(), 60);
    // ... and the next step gives back the preferred level, the one just
    // stored, so the same profile is applied once more.
    const std::size_t changes = game.renderQuality.changes().size();
    game.Step();
    EXPECT_EQ(Level(), QualityLevel::Medium);
    ASSERT_EQ(game.renderQuality.changes().size(), changes + 2);
    EXPECT_EQ(game.renderQuality.changes().back().preset, "Medium");

    // Picking Low touches neither mode; energy-save off keeps the stored Low.
    meta().ReplaceQualityLevel(QualityLevel::Low);
    game.Step();
    EXPECT_FALSE(meta().isEnergySaveMode());
    meta().isEnergySaveMode(true);
    game.Step();
    meta().isEnergySaveMode(false);
    game.Step();
    EXPECT_EQ(Level(), QualityLevel::Low);
    EXPECT_EQ(FrameRate(), 60);
}

TEST_F(QualitySystemTest, AProfileNamingAMissingPresetLogsAnErrorAndAppliesNothing) {
    // Entry 1 is Medium, the profile this device gets. The level is still set, but the renderer is
    // left untouched, with -1 for no preset selected.
    config_.qualityProfiles[1]->engineQualitySettingsIndex = 5;
    QualityGame& game = Start();
    game.Step();
    EXPECT_EQ(Level(), QualityLevel::Medium);
    EXPECT_TRUE(game.renderQuality.changes().empty());
    EXPECT_EQ(game.renderQuality.selectedPreset(), -1);
    EXPECT_TRUE(log_->Contains("names renderer preset 5, which does not exist", engine::LogLevel::Error));
}

} // namespace
} // namespace Ostrel
