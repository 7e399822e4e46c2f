#include "Tests/Sources/Features/Input/InputHarness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Ostrel::test {
namespace {

// One frame of a case: its length, the pointer changes the device reports
// before it ("d0" puts finger 0 down, "u0" lifts it), and what the first fixed
// step of the frame sees on finger 0 (StepView::Letters; "-": the frame must
// run no fixed step).
struct FrameSpec {
    float delta;
    const char* input;
    const char* seen;
};

struct TapCase {
    const char* name;
    std::vector<FrameSpec> frames;
};

glm::vec2 FingerPosition(int finger) {
    return {540.0f + 10.0f * static_cast<float>(finger), 960.0f};
}

void Apply(engine::VirtualInputDevice& device, const char* input) {
    std::istringstream words(input);
    std::string word;
    while (words >> word) {
        const int finger = std::stoi(word.substr(1));
        if (word[0] == 'd')
            device.TouchDown(finger, FingerPosition(finger));
        else
            device.TouchUp(finger);
    }
}

class TapCaseTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapCaseTest, EachFixedStepSeesWhatTheFrameBroughtIt) {
    InputHarness harness;
    int frame = 0;
    for (const FrameSpec& spec : GetParam().frames) {
        ++frame;
        Apply(*harness.device, spec.input);
        const std::size_t before = harness.probe.views[0].size();
        const int steps = harness.Frame(spec.delta);
        if (std::string(spec.seen) == "-") {
            EXPECT_EQ(steps, 0) << "frame " << frame;
            continue;
        }
        ASSERT_GE(steps, 1) << "frame " << frame;
        EXPECT_EQ(harness.probe.views[0][before].Letters(), spec.seen) << "frame " << frame;
    }
}

// Frame lengths of whole binary fractions keep the hold times exact.
const float kToEightTenths = 0.8f - 0.5f;

INSTANTIATE_TEST_SUITE_P(
    Cases, TapCaseTest,
    ::testing::Values(
        // Pressed and released inside one frame: Pressed (this frame), Released and Tap.
        TapCase{"OneFramePress", {{0.02f, "", ""}, {0.02f, "d0 u0", "NRT"}, {0.02f, "", ""}}},
        // The frame of the press runs no fixed step: the next one still sees it as new.
        TapCase{
            "PressInAFrameWithoutAFixedStep",
            {{0.02f, "", ""}, {0.01f, "d0", "-"}, {0.01f, "", "N"}, {0.02f, "", "P"}, {0.02f, "u0", "RT"}}},
        // Pressed and released before any fixed step: one step sees press, release and tap.
        TapCase{
            "ReleasedBeforeAFixedStepSawThePress",
            {{0.02f, "", ""}, {0.005f, "d0", "-"}, {0.005f, "u0", "-"}, {0.01f, "", "NRT"}, {0.02f, "", ""}}},
        TapCase{"HoldOfHalfASecondIsATap",
                {{0.0625f, "", ""}, {0.0625f, "d0", "N"}, {0.25f, "", "P"}, {0.25f, "u0", "RT"}}},
        TapCase{
            "HoldOfSixTenthsIsNeither",
            {{0.0625f, "", ""}, {0.0625f, "d0", "N"}, {0.25f, "", "P"}, {0.25f, "", "P"}, {0.1f, "u0", "R"}}},
        TapCase{"HoldOfEightTenthsIsASlowTap",
                {{0.0625f, "", ""},
                 {0.0625f, "d0", "N"},
                 {0.25f, "", "P"},
                 {0.25f, "", "P"},
                 {kToEightTenths, "u0", "RS"}}},
        // Releases 0.3 s apart: the first records its time, the next raise 2, 3 and 4.
        TapCase{"TapsThreeTenthsApart",
                {{0.05f, "d0", "N"},
                 {0.05f, "u0", "RT"},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "d0", "N"},
                 {0.05f, "u0", "RT2"},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "d0", "N"},
                 {0.05f, "u0", "RT3"},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "d0", "N"},
                 {0.05f, "u0", "RT4"}}},
        // More than 0.4 s between releases starts the count again.
        TapCase{"AGapOverFourTenthsStartsAgain",
                {{0.05f, "d0", "N"},
                 {0.05f, "u0", "RT"},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "d0", "N"},
                 {0.05f, "u0", "RT"},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "", ""},
                 {0.05f, "d0", "N"},
                 {0.05f, "u0", "RT2"}}}),
    [](const ::testing::TestParamInfo<TapCase>& param) { return std::string(param.param.name); });

TEST(TapDetection, TwoFingersLiftedTogetherMakeAMultiTap) {
    InputHarness harness;
    harness.probe.watched = {0, 1};
    Apply(*harness.device, "d0 d1");
    harness.Frame(0.02f);
    Apply(*harness.device, "u0 u1");
    harness.Frame(0.02f);
    EXPECT_EQ(harness.probe.views[0].back().Letters(), "RT2");
    EXPECT_EQ(harness.probe.views[1].back().Letters(), "RT2");
    EXPECT_EQ(harness.contexts.input().inputInternalData().value->currentTapsCounter, 2);
}

TEST(TapDetection, AReleasedTouchStaysActiveUntilAFixedStepHasRunAfterIt) {
    InputHarness harness;
    harness.Frame(0.02f);
    Apply(*harness.device, "d0");
    harness.Frame(0.02f);
    EXPECT_TRUE(harness.Touch(0)->isActive());
    EXPECT_EQ(harness.Touch(0)->touchType().value, TouchType::Default);

    Apply(*harness.device, "u0");
    ASSERT_EQ(harness.Frame(0.01f), 0); // released in a frame without a fixed step
    EXPECT_TRUE(harness.Touch(0)->isActive());
    ASSERT_EQ(harness.Frame(0.01f), 1);
    EXPECT_TRUE(harness.Touch(0)->isActive()); // the extra frame
    harness.Frame(0.02f);
    EXPECT_FALSE(harness.Touch(0)->isActive());
    EXPECT_EQ(harness.Touch(0)->touchType().value, TouchType::Unused);

    // Released in a frame with a fixed step: inactive in the next frame already.
    Apply(*harness.device, "d0");
    harness.Frame(0.02f);
    Apply(*harness.device, "u0");
    harness.Frame(0.02f);
    EXPECT_TRUE(harness.Touch(0)->isActive());
    harness.Frame(0.02f);
    EXPECT_FALSE(harness.Touch(0)->isActive());
}

TEST(TapDetection, UniqueAreasAreSkippedOnceHeldAndEdgesAreInside) {
    InputHarness harness([](InputConfig& config) {
        // The right half is unique Default, then the whole screen unique Secondary.
        config.touchAreas = {{TouchType::Default, {0.5f, 0.0f, 0.5f, 1.0f}, true},
                             {TouchType::Secondary, {0.0f, 0.0f, 1.0f, 1.0f}, true}};
    });
    harness.device->TouchDown(0, {540.0f, 0.0f});     // on the right half's left edge
    harness.device->TouchDown(1, {1080.0f, 1920.0f}); // the far corner, Default already taken
    harness.device->TouchDown(2, {700.0f, 100.0f});   // both unique areas taken
    harness.device->TouchDown(3, {539.0f, 10.0f});
    harness.Frame(0.02f);
    EXPECT_EQ(harness.Touch(0)->touchType().value, TouchType::Default);
    EXPECT_EQ(harness.Touch(1)->touchType().value, TouchType::Secondary);
    EXPECT_EQ(harness.Touch(2)->touchType().value, TouchType::Undefined);
    EXPECT_EQ(harness.Touch(3)->touchType().value, TouchType::Undefined);

    // Once Default is free again, a touch in the left half still cannot take it.
    harness.device->TouchUp(0);
    harness.device->TouchUp(3);
    harness.Frame(0.02f);
    harness.Frame(0.02f);
    harness.device->TouchDown(3, {100.0f, 10.0f});
    harness.Frame(0.02f);
    EXPECT_EQ(harness.Touch(3)->touchType().value, TouchType::Undefined);
}

TEST(TapDetection, MouseButtonsAreTouchesMinusOneToMinusThreeAtTheMousePosition) {
    InputHarness harness;
    harness.probe.watched = {-1, -2};
    harness.device->MouseMove({200.0f, 300.0f});
    harness.device->MouseDown(engine::MouseButton::Left);
    harness.device->MouseDown(engine::MouseButton::Right);
    harness.Frame(0.02f);
    harness.device->MouseMove({210.0f, 300.0f});
    harness.device->MouseUp(engine::MouseButton::Left);
    harness.Frame(0.02f);
    ASSERT_NE(harness.Touch(-1), nullptr);
    EXPECT_TRUE(harness.Data(-1).isMouse);
    EXPECT_TRUE(harness.Data(-2).isMouse);
    EXPECT_EQ(harness.Touch(-3), nullptr); // never pressed
    EXPECT_EQ(harness.Data(-1).pressStartPosition, glm::vec2(200.0f, 300.0f));
    EXPECT_EQ(harness.Data(-1).pressEndPosition, glm::vec2(210.0f, 300.0f));
    EXPECT_EQ(harness.probe.views[-1].back().Letters(), "RT");
    EXPECT_EQ(harness.probe.views[-2].back().Letters(), "P");
}

TEST(TapDetection, WithoutAHistoryNoSamplesAreKept) {
    InputHarness harness([](InputConfig& config) { config.inputQueueSize = 0; });
    harness.device->TouchDown(0, {10.0f, 10.0f});
    harness.Frame(0.02f);
    harness.device->TouchMove(0, {50.0f, 10.0f});
    harness.Frame(0.02f);
    EXPECT_TRUE(harness.Data(0).inputQueue.empty());
    EXPECT_EQ(harness.Data(0).inputPosition, glm::vec2(50.0f, 10.0f));
}

TEST(TapDetection, TheHistoryKeepsTheNewestSamplesFirstAndIsEmptiedAfterTheRelease) {
    InputHarness harness([](InputConfig& config) { config.inputQueueSize = 3; });
    harness.device->TouchDown(0, {0.0f, 0.0f});
    for (int i = 1; i <= 4; ++i) {
        harness.Frame(0.02f);
        harness.device->TouchMove(0, {10.0f * static_cast<float>(i), 0.0f});
    }
    harness.Frame(0.02f);
    const auto& queue = harness.Data(0).inputQueue;
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue[0].position.x, 40.0f);
    EXPECT_EQ(queue[2].position.x, 20.0f);
    EXPECT_GT(queue[0].time, queue[1].time);
    harness.device->TouchUp(0);
    harness.Frame(0.02f);
    EXPECT_EQ(harness.Data(0).inputQueue.size(), 3u); // the release frame still samples
    harness.Frame(0.02f);
    EXPECT_TRUE(harness.Data(0).inputQueue.empty());
}

} // namespace
} // namespace Ostrel::test
