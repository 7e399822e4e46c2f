/*
 * Checks that quality configs load from JSON with the expected values and that bad ones are
 * refused with an AssetError. One test reads the shipped content folder; the others write small
 * files into a temporary folder and open a fresh AssetDatabase on it, so nothing loaded for one
 * text carries over to the next.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/TypeRegistry.h"
#include "Sources/Features/Quality/QualityConfig.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Ostrel {
namespace {

class QualityConfigLoadTest : public ::testing::Test {
protected:
    QualityConfigLoadTest() {
        // These names must match the "type" value in the JSON files. Both types are needed because
        // a config refers to its profiles as assets of their own.
        types_.Register<QualityConfig>("QualityConfig");
        types_.Register<QualityProfileConfig>("QualityProfile");
    }

    // The id may contain folders, which are created first. An existing file is replaced, and the
    // temporary stream closes at the end of its statement, so the text is on disk before a load.
    void Write(const std::string& id, const std::string& text) {
        const std::filesystem::path file = folder_.path() / (id + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    engine::test::TemporaryFolder folder_;
    engine::TypeRegistry types_;
};

TEST_F(QualityConfigLoadTest, TheShippedConfigHasLowMediumAndHighOnPresetsZeroToTwo) {
    engine::AssetDatabase assets(OSTREL_CONTENT_DIR, types_);
    const auto& config = assets.Load<QualityConfig>("Configs/Quality/QualityConfig");
    ASSERT_EQ(config.qualityProfiles.size(), 3U);
    const QualityLevel levels[] = {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High};
    const float caps[] = {720.0f, 900.0f, 1080.0f};
    for (int i = 0; i < 3; ++i) {
        const QualityProfileConfig& profile = *config.qualityProfiles[static_cast<std::size_t>(i)];
        EXPECT_EQ(profile.level, levels[i]);
        // The preset index has to follow the list order, so the Low profile at place 0 selects
        // preset 0.
        EXPECT_EQ(profile.engineQualitySettingsIndex, i);
        EXPECT_FLOAT_EQ(profile.maxResolution, caps[i]);
    }
    EXPECT_TRUE(config.enableManualProfileSelection);
    EXPECT_FALSE(config.overrideDefaultProfileSelection);
}

// An empty list and an absent field are refused alike.
TEST_F(QualityConfigLoadTest, AConfigWithoutProfilesIsRefusedNamingTheFileAndTheField) {
    const std::string cases[] = {
        R"({"type": "QualityConfig", "fields": {"qualityProfiles": []}})",
        R"({"type": "QualityConfig", "fields": {}})",
    };
    for (const std::string& text : cases) {
        Write("Configs/Quality", text);
        engine::AssetDatabase assets(folder_.path(), types_);
        try {
            assets.Load<QualityConfig>("Configs/Quality");
            // Without this a load that succeeds would leave the try block quietly and the test
            // would pass.
            ADD_FAILURE() << "loaded: " << text;
        } catch (const engine::AssetError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Quality.json"), std::string::npos) << message;
            EXPECT_NE(message.find("qualityProfiles"), std::string::npos) << message;
        }
    }
}

TEST_F(QualityConfigLoadTest, AProfileWithANegativePresetIsRefused) {
    Write("Low",
          R"({"type": "QualityProfile", "fields": {"level": "Low", "engineQualitySettingsIndex": -1}})");
    // The config itself is valid and names the profile by id, so the error has to come up from the
    // profile it pulls in.
    Write("Config", R"({"type": "QualityConfig", "fields": {"qualityProfiles": ["Low"]}})");
    engine::AssetDatabase assets(folder_.path(), types_);
    EXPECT_THROW(assets.Load<QualityConfig>("Config"), engine::AssetError);
}

} // namespace
} // namespace Ostrel
