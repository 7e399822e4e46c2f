/*
 * Checks both ways that loading an InputConfig can go: the content folder's own configuration
 * arrives with its expected values, and configurations with a fault are refused with an error that
 * can be traced to the field. Both tests hand the type table of a GameTypes to an AssetDatabase
 * and load by a path without the .json extension. The first test reads the real content, so
 * retuning a value there means changing it here too. The refusals write their own file into a
 * temporary folder and do not depend on that content.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Sources/Core/GameTypes.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Ostrel {
namespace {

TEST(InputConfigAsset, TheContentsConfigurationLoadsWithItsValues) {
    // Declared before the database, so it is destroyed after it.
    GameTypes types;
    engine::AssetDatabase assets(OSTREL_CONTENT_DIR, types.assets);
    const auto& config = assets.Load<InputConfig>("Configs/InputConfig");
    EXPECT_TRUE(config.isMultiTouchEnabled);
    EXPECT_FLOAT_EQ(config.tapMaxDuration, 0.5f);
    EXPECT_FLOAT_EQ(config.slowTapMinDuration, 0.8f);
    EXPECT_FLOAT_EQ(config.maxDelayBetweenMultiTaps, 0.4f);
    EXPECT_EQ(config.inputQueueSize, 10);
    // An ASSERT rather than an EXPECT: the lines below index both elements, so a wrong count has
    // to end the test here.
    ASSERT_EQ(config.touchAreas.size(), 2u);
    EXPECT_EQ(config.touchAreas[0].type, TouchType::Default);
    EXPECT_TRUE(config.touchAreas[0].isUnique);
    EXPECT_EQ(config.touchAreas[1].type, TouchType::Secondary);
    // The outer parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(config.touchAreas[1].bounds, (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(config.swipe.detectionMode, Swipe::DetectionMode::PerRelease);
    EXPECT_FLOAT_EQ(config.swipe.time, 0.3f);
    EXPECT_FLOAT_EQ(config.swipe.fullSwipeTime, 0.15f);
    EXPECT_FLOAT_EQ(config.swipe.minDistance, 0.2f);
    EXPECT_FLOAT_EQ(config.swipe.maxDistance, 1.0f);
    EXPECT_FLOAT_EQ(config.swipe.maxSpeed, 10.0f);
    EXPECT_FLOAT_EQ(config.swipe.scalingCurve.Evaluate(0.25f), 0.25f); // linear
    EXPECT_EQ(config.joystick.detectionMode, Joystick::DetectionMode::Free);
    EXPECT_EQ(config.joystick.inputRestriction, Joystick::InputRestriction::TouchType);
    EXPECT_EQ(config.joystick.inputTouchType, TouchType::Default);
    EXPECT_EQ(config.joystick.visibilityMode, Joystick::VisibilityMode::FadedWhenNotInUse);
    EXPECT_FLOAT_EQ(config.joystick.size, 0.5f);
    EXPECT_FLOAT_EQ(config.joystick.dragSize, 0.4f);
    // A linear curve returns its input, so 0.75 must come back as 0.75.
    EXPECT_FLOAT_EQ(config.joystick.joystickSensitivityCurve.Evaluate(0.75f), 0.75f);
    EXPECT_TRUE(config.useCameraManualOrbitalRotation);
    EXPECT_FLOAT_EQ(config.cameraManualOrbitalRotationSensitivity, 2.0f);
}

struct BadField {
    // Text of the JSON object that becomes the value of "fields", pasted in unchanged.
    const char* fields;
    // Path to the faulty value, compared in full.
    const char* pointer;
    // A fragment that the problem text has to contain, so the rest of the wording may change.
    const char* expected;
};

class BadInputConfigTest : public ::testing::TestWithParam<BadField> {};

TEST_P(BadInputConfigTest, IsRefusedNamingTheFileAndTheField) {
    engine::test::TemporaryFolder content;
    std::filesystem::create_directories(content.path() / "Configs");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before Load reads it.
    std::ofstream(content.path() / "Configs/InputConfig.json")
        << R"({"type": "InputConfig", "fields": )" << GetParam().fields << "}";
    GameTypes types;
    engine::AssetDatabase assets(content.path(), types.assets);
    try {
        assets.Load<InputConfig>("Configs/InputConfig");
        // Reached only when Load returned without throwing; a thrown type other than AssetError is
        // not caught here and fails the test as well.
        FAIL() << "accepted " << GetParam().fields;
    } catch (const engine::AssetError& error) {
        EXPECT_NE(error.file().find("Configs/InputConfig.json"), std::string::npos) << error.what();
        EXPECT_EQ(error.pointer(), GetParam().pointer) << error.what();
        EXPECT_NE(error.problem().find(GetParam().expected), std::string::npos) << error.what();
    }
}

// Array elements appear in the pointer by index, as in /fields/touchAreas/0/type. A negative width
// is reported on the whole bounds object, a wrong enum name must be answered with a valid one, and
// a misspelt key is refused instead of ignored.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadInputConfigTest,
    ::testing::Values(
        BadField{R"({"tapMaxDuration": -0.1})", "/fields/tapMaxDuration", "seconds of 0 or more"},
        BadField{R"({"tapMaxDuration": "short"})", "/fields/tapMaxDuration", "expected a number"},
        BadField{R"({"inputQueueSize": -1})", "/fields/inputQueueSize", "samples of 0 or more"},
        BadField{R"({"inputQueueSize": 2.5})", "/fields/inputQueueSize", "an integer"},
        BadField{R"({"swipe": {"detectionMode": "Sideways"}})", "/fields/swipe/detectionMode", "PerRelease"},
        BadField{R"({"swipe": {"maxSpeed": -10}})", "/fields/swipe/maxSpeed", "of 0 or more"},
        BadField{R"({"swipe": {"scalingCurve": "bumpy"}})", "/fields/swipe/scalingCurve", "linear"},
        BadField{R"({"swipe": {"scalingCurve": [{"time": 0}]}})", "/fields/swipe/scalingCurve/0",
                 "a time and a value"},
        BadField{R"({"joystick": {"dragSize": -0.4}})", "/fields/joystick/dragSize", "of 0 or more"},
        BadField{R"({"touchAreas": [{"type": "Default", "bounds": {"x": 0, "width": -1}}]})",
                 "/fields/touchAreas/0/bounds", "width and height of 0 or more"},
        BadField{R"({"touchAreas": [{"type": "Tertiary"}]})", "/fields/touchAreas/0/type", "Secondary"},
        BadField{R"({"tapMaxDurations": 0.5})", "/fields/tapMaxDurations", "unknown field"}));

} // namespace
} // namespace Ostrel
