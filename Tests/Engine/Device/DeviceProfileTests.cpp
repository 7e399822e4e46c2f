/*
 * Checks how a device description is read from JSON, first from text and then from a file.
 * ParseDeviceProfile starts from the headless device's figures, replaces those the text gives, and
 * throws DeviceProfileError on a bad one. LoadDeviceProfile does not pass such an error on: it
 * logs it and returns the headless default, so a caller gets a usable device either way.
 */
#include "Engine/Core/Log.h"
#include "Engine/Device/DeviceInfo.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine {
namespace {

TEST(DeviceProfile, ReadsEveryFigureAndKeepsTheDefaultsOfThoseLeftOut) {
    const DeviceInfo info = ParseDeviceProfile(R"({
        "model": "MacBookAir7,1", "platform": "MacPlayer", "isEditor": true,
        "processorCount": 6, "processorFrequency": 2000, "systemMemorySize": 3500,
        "refreshRate": {"numerator": 120000, "denominator": 1001}})");
    EXPECT_EQ(info.model, "MacBookAir7,1");
    EXPECT_EQ(info.platform, DevicePlatform::MacPlayer);
    EXPECT_TRUE(info.isEditor);
    EXPECT_EQ(info.processorCount, 6);
    EXPECT_EQ(info.processorFrequency, 2000);
    EXPECT_EQ(info.systemMemorySize, 3500);
    // The rate is kept as a fraction: 120000 / 1001 is about 119.88.
    EXPECT_NEAR(info.refreshRate.Hertz(), 119.88, 0.01);
    // Left out: the headless device's.
    const DeviceInfo headless = DeviceInfo::HeadlessDefault();
    EXPECT_EQ(info.graphicsShaderLevel, headless.graphicsShaderLevel);
    EXPECT_EQ(info.screenWidth, 1080);
    EXPECT_EQ(info.screenHeight, 1920);
    EXPECT_FLOAT_EQ(info.dpi, 400.0f);
}

// Pins the default figures as literals, since the other tests compare against HeadlessDefault
// itself and would follow a change in it.
TEST(DeviceProfile, TheHeadlessDeviceHasTheShippedFigures) {
    const DeviceInfo info = DeviceInfo::HeadlessDefault();
    EXPECT_EQ(info.processorCount, 8);
    EXPECT_EQ(info.processorFrequency, 2800);
    EXPECT_EQ(info.systemMemorySize, 8000);
    EXPECT_EQ(info.graphicsShaderLevel, 45);
    EXPECT_DOUBLE_EQ(info.refreshRate.Hertz(), 60.0);
}

TEST(DeviceProfile, ABadFigureIsRefusedNamingItsField) {
    // Each text is paired with a piece the error message must contain. Numbers are not coerced:
    // 2.5 is refused for a whole-number field, and the string "8000" is refused for a number.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"processorCount": -1})", "/processorCount"},
        {R"({"processorFrequency": 2.5})", "/processorFrequency"},
        {R"({"systemMemorySize": "8000"})", "/systemMemorySize"},
        {R"({"platform": "Amiga"})", "/platform"},
        {R"({"model": 3})", "/model"},
        {R"({"dpi": -4})", "/dpi"},
        {R"({"refreshRate": {"numerator": 60, "denominator": 0}})", "/denominator"},
        {R"([1, 2])", "/:"},
        {R"({"model": )", "not JSON"},
    };
    for (const auto& [text, named] : cases) {
        try {
            ParseDeviceProfile(text);
            // Reached only when the text was accepted, which would otherwise let the case pass
            // silently.
            ADD_FAILURE() << "read: " << text;
        } catch (const DeviceProfileError& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

TEST(DeviceProfile, AFileThatDoesNotReadIsAnErrorNamingItAndGivesTheDefault) {
    test::TemporaryFolder folder;
    const auto broken = folder.path() / "broken.json";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // file is loaded.
    std::ofstream(broken) << R"({"processorCount": "many"})";
    for (const auto& file : {broken, folder.path() / "missing.json"}) {
        // A fresh log for each file keeps the expected count at exactly one error.
        Log log;
        auto sink = std::make_shared<RecordingLogSink>();
        log.AddSink(sink);
        const DeviceInfo info = LoadDeviceProfile(file, log);
        EXPECT_EQ(info.processorCount, DeviceInfo::HeadlessDefault().processorCount);
        EXPECT_EQ(sink->Count(LogLevel::Error), 1U);
        EXPECT_TRUE(sink->Contains(file.filename().string(), LogLevel::Error));
    }
}

} // namespace
} // namespace engine
