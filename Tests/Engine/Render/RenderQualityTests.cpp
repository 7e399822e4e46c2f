/*
 * Checks that quality settings change only through valid requests, and that each accepted change
 * is recorded and logged with the full state. The fixture offers two presets and a recording sink;
 * the target frame rate is passed on to Time.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/RenderQuality.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

class RenderQualityTest : public ::testing::Test {
protected:
    RenderQualityTest() {
        log_.AddSink(sink_);
        quality_.SetPresets({{"Low", 1.0f, false}, {"Medium", 1.0f, true}});
    }

    Log log_;
    std::shared_ptr<RecordingLogSink> sink_ = std::make_shared<RecordingLogSink>();
    Time time_;
    // Constructed from log_ and time_, so it must come after them.
    RenderQuality quality_{log_, time_};
};

TEST_F(RenderQualityTest, EachChangeIsRecordedAndLoggedAsTheWholeState) {
    // Offering presets selects none of them, so callers must expect null until SelectPreset
    // succeeds.
    EXPECT_EQ(quality_.current(), nullptr);
    ASSERT_TRUE(quality_.SelectPreset(1));
    // 900 / 1080 is 0.8333, which the log shows as 0.83.
    ASSERT_TRUE(quality_.SetRenderScale(1, 900.0f / 1080.0f));
    quality_.SetTargetFrameRate(60);
    EXPECT_EQ(time_.targetFrameRate(), 60);
    ASSERT_EQ(quality_.changes().size(), 3U);
    EXPECT_EQ(quality_.changes().back().preset, "Medium");
    EXPECT_TRUE(quality_.changes().back().effectsEnabled);
    EXPECT_TRUE(sink_->ContainsFrom("Quality", "Medium, render scale 0.83, 60 fps"));

    ASSERT_TRUE(quality_.SelectPreset(0));
    EXPECT_FALSE(quality_.current()->effectsEnabled);
    // The scale belongs to its preset, so Low still has 1, while the frame rate of 60 carries
    // over.
    EXPECT_TRUE(sink_->ContainsFrom("Quality", "Low, render scale 1, 60 fps"));
}

TEST_F(RenderQualityTest, APresetOutsideTheListOrABadScaleIsRefusedAndChangesNothing) {
    ASSERT_TRUE(quality_.SelectPreset(0));
    EXPECT_FALSE(quality_.SelectPreset(2));
    EXPECT_FALSE(quality_.SelectPreset(-1));
    EXPECT_FALSE(quality_.SetRenderScale(5, 0.5f));
    for (const float scale :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(quality_.SetRenderScale(0, scale)) << scale;
    EXPECT_EQ(quality_.selectedPreset(), 0);
    EXPECT_FLOAT_EQ(quality_.presets()[0].renderScale, 1.0f);
    EXPECT_EQ(quality_.changes().size(), 1U);
    // Two bad selections, one scale for a missing preset and four bad scales make 7 errors.
    EXPECT_EQ(sink_->Count(LogLevel::Error), 7U);
}

} // namespace
} // namespace engine
