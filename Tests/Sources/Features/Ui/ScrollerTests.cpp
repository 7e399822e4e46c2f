/*
 * Checks a scroller that turns pointer positions into a clamped two-axis position, drag flags and
 * a release velocity, and then the component that feeds it. The fixture's clock supplies the frame
 * time by which movements are divided. A drag runs from a press through updates to a release, and
 * later updates apply inertia. The component test replaces the pointer and the screen size with
 * lambdas, and switches between screen fractions and pixels.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/PointerEventData.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Features/Ui/Panels/UiScroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.02f;

// Collects each raised value, so a test can check how often the event fired as well as what it
// carried.
struct Recorder {
    void Record(glm::vec2 value) { raised.push_back(value); }
    std::vector<glm::vec2> raised;
};

class ScrollerTest : public ::testing::Test {
protected:
    // Starts a frame up front, so the clock already reports 0.02 s when a test takes its first
    // sample.
    ScrollerTest() { time_.BeginFrame(kFrame); }

    // Replaces the previous scroller, which ends the life of any reference returned earlier. A
    // test that loops over cases has to fetch a new one each time.
    Scroller& Make(glm::vec2 size, float deceleration = 0.2f, float dragScale = 1.0f,
                   float threshold = 20.0f) {
        scroller_ = std::make_unique<Scroller>(size, deceleration, dragScale, threshold);
        scroller_->SetClock(time_);
        return *scroller_;
    }

    // Declared before the scroller, which is given this clock, so the clock is destroyed after it.
    engine::Time time_;
    std::unique_ptr<Scroller> scroller_;
};

TEST_F(ScrollerTest, PositionsClampToTheOvershootAroundTheSize) {
    struct Case {
        glm::vec2 size;
        float overshoot;
        glm::vec2 asked, kept, normalized;
    };
    // The position is kept between -overshoot and size + overshoot on each axis, and the event
    // carries it divided by the size. In the first case x = -1 is kept at -0.33 and raised as
    // -0.33 / 2 = -0.165. In the crossed case the x bounds are 2 and 0, and 1 is below the
    // minimum, so 2 is kept.
    for (const Case& c : {
             Case{{2.0f, 1.0f}, 0.33f, {-1.0f, 0.5f}, {-0.33f, 0.5f}, {-0.165f, 0.5f}},
             Case{{2.0f, 1.0f}, 0.33f, {3.0f, 2.0f}, {2.33f, 1.33f}, {1.165f, 1.33f}},
             Case{{2.0f, 1.0f}, 0.0f, {1.5f, -0.1f}, {1.5f, 0.0f}, {0.75f, 0.0f}},
             // A zero size is stored as 1, so the normalised position never divides by 0.
             Case{{0.0f, 0.0f}, 0.0f, {0.5f, 3.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}},
             // Crossed bounds: the minimum is tested first, so the result is still defined.
             Case{{2.0f, 1.0f}, -2.0f, {1.0f, 0.5f}, {2.0f, 2.0f}, {1.0f, 2.0f}},
         }) {
        Scroller& scroller = Make(c.size);
        scroller.possibleOvershoot = c.overshoot;
        Recorder recorder;
        // The recorder is declared before the subscription, so it outlives it.
        auto subscription = scroller.positionChanged.Subscribe({&recorder, &Recorder::Record});
        scroller.SetPosition(c.asked);
        const std::vector<glm::vec2>& raised = recorder.raised;
        EXPECT_FLOAT_EQ(scroller.Position().x, c.kept.x);
        EXPECT_FLOAT_EQ(scroller.Position().y, c.kept.y);
        // One SetPosition raises the event exactly once, even when the value was clamped.
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_NEAR(raised[0].x, c.normalized.x, 1e-5f);
        EXPECT_NEAR(raised[0].y, c.normalized.y, 1e-5f);
    }
    Scroller& scroller = Make({3.0f, 4.0f});
    // A later resize follows the same rule as the constructor: the zero becomes 1 and the other
    // axis is kept.
    scroller.SetSize({0.0f, 2.0f});
    EXPECT_EQ(scroller.Size(), glm::vec2(1.0f, 2.0f));
}

TEST_F(ScrollerTest, TheReleaseVelocityAveragesAtMostTheLastNineSamples) {
    Scroller& scroller = Make({1000.0f, 1.0f}, 0.0f, 1.0f, 5.0f);
    scroller.OnPointerDown({0.0f, 0.0f});
    // Ten moves of 1 px, then one of 11 px: ten samples were taken before the
    // release's own, so the first ones have left the window.
    float x = 0.0f;
    for (int i = 0; i < 10; ++i)
        scroller.Update({x += 1.0f, 0.0f});
    EXPECT_EQ(scroller.SampleCount(), 9u);
    scroller.OnPointerUp({x += 11.0f, 0.0f});
    // Window: eight samples of 1 px and the release's 11 px, over 0.02 s each.
    EXPECT_NEAR(scroller.ReleasedVelocity().x, (8.0f + 11.0f) / 9.0f / kFrame, 1e-3f);
    EXPECT_TRUE(scroller.JustStoppedDragging());
    EXPECT_FALSE(scroller.IsDragging());
    // Ten updates and the release each add one frame: 0.22 s.
    EXPECT_NEAR(scroller.DragDuration(), 11 * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(scroller.Position().x, x);
}

TEST_F(ScrollerTest, DragFlagsNeedTheThresholdOnTheirAxis) {
    Scroller& scroller = Make({1000.0f, 1000.0f}, 0.0f, 1.0f, 20.0f);
    scroller.OnPointerDown({100.0f, 100.0f});
    // Measured from the press, x has moved 19 and y 30 against a threshold of 20, so only the
    // vertical flag is set.
    scroller.Update({119.0f, 130.0f});
    EXPECT_FALSE(scroller.IsDraggingHorizontally());
    EXPECT_TRUE(scroller.IsDraggingVertically());
    // x is now 21 away and sets its flag, while y is back at its start and keeps the one it had.
    scroller.Update({121.0f, 100.0f});
    EXPECT_TRUE(scroller.IsDraggingHorizontally()) << "stays set until the release";
    EXPECT_TRUE(scroller.IsDraggingVertically());
    scroller.StopDrag();
    EXPECT_FALSE(scroller.IsDragging());
    scroller.Update({121.0f, 100.0f});
    EXPECT_FALSE(scroller.JustStoppedDragging()) << "the next update clears the release frame";
}

TEST_F(ScrollerTest, InertiaDecaysByTheDecelerationAndStopsAtTheMinimum) {
    Scroller& scroller = Make({1000.0f, 1.0f}, 0.5f, 1.0f, 5.0f);
    scroller.SetPosition({500.0f, 0.0f});
    scroller.OnPointerDown({0.0f, 0.0f});
    // The movement is far below the threshold of 5, yet it still moves the position and gives a
    // release velocity; the threshold governs only the direction flags.
    scroller.OnPointerUp({0.04f, 0.0f}); // one sample: 0.04 / 0.02 = 2 units a second
    ASSERT_FLOAT_EQ(scroller.ReleasedVelocity().x, 2.0f);
    std::vector<float> velocities;
    for (int i = 0; i < 10 && scroller.ReleasedVelocity().x != 0.0f; ++i) {
        scroller.Update({0.0f, 0.0f});
        velocities.push_back(scroller.ReleasedVelocity().x);
    }
    // 2 -> 1 -> 0.5 -> 0.25 -> 0.125 -> 0.0625 -> 0.03125 -> 0.015625; at or below 0.02 it stops.
    const std::vector<float> expected{1.0f, 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f, 0.015625f, 0.0f};
    EXPECT_EQ(velocities, expected);
    float moved = 0.0f;
    for (float v : expected)
        moved += v * kFrame;
    // Each update moves by the speed after halving. The speeds add up to 1.984375, times 0.02
    // about 0.04, on top of the 0.04 dragged. Using the speed before halving would give twice
    // that.
    EXPECT_NEAR(scroller.Position().x, 500.04f + moved, 1e-3f);
}

TEST_F(ScrollerTest, AFrameWithoutTimeRecordsNoVelocity) {
    Scroller& scroller = Make({1000.0f, 1.0f}, 0.1f, 1.0f, 5.0f);
    // The scale only takes effect in the frame begun after it. With a frame time of 0, distance
    // over time has no finite value, so no sample may enter the average.
    time_.SetTimeScale(0.0f);
    time_.BeginFrame(kFrame);
    ASSERT_EQ(time_.deltaTime(), 0.0f);
    scroller.OnPointerDown({0.0f, 0.0f});
    scroller.Update({30.0f, 0.0f});
    scroller.OnPointerUp({60.0f, 0.0f});
    EXPECT_EQ(scroller.ReleasedVelocity(), glm::vec2(0.0f));
    scroller.Update({60.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(scroller.Position().x));
    EXPECT_FLOAT_EQ(scroller.Position().x, 60.0f) << "the drag still moved it";
}

TEST(UiScrollerTest, FeedsTheScrollerInScreenFractionsWhenNormalised) {
    engine::Runtime runtime;
    runtime.Step(kFrame);
    glm::vec2 pointer{540.0f, 960.0f};
    auto& ui = runtime.CreateGameObject("Scroll").AddComponent<UiScroller>();
    ui.useNormalizedScreenValues = true;
    // The pointer is captured by reference, so the changes made to it below are seen at the next
    // Tick.
    ui.Init(
        runtime.time(), [&pointer] { return pointer; }, [] { return glm::vec2(1080.0f, 1920.0f); });
    ui.ApplySettings();
    EXPECT_FLOAT_EQ(ui.scroller().dragThreshold, 0.01f);
    ui.scroller().SetSize({1.0f, 1.0f});
    engine::PointerEventData press;
    press.position = pointer;
    ui.OnPointerDown(press);
    pointer.x += 0.005f * 1080.0f; // half a percent of the width
    ui.Tick();
    EXPECT_FALSE(ui.scroller().IsDraggingHorizontally()) << "0.005 stays under 0.01";
    EXPECT_NEAR(ui.scroller().Position().x, 0.005f, 1e-6f) << "yet the scroller moved by it";
    // The distance counts from the press: 0.005 + 0.01 = 0.015 of the width, which passes 0.01.
    pointer.x += 0.01f * 1080.0f;
    ui.Tick();
    EXPECT_TRUE(ui.scroller().IsDraggingHorizontally());

    ui.useNormalizedScreenValues = false;
    // Changing the flag alone is not enough; the threshold is taken over when the settings are
    // applied again, now in pixels.
    ui.ApplySettings();
    EXPECT_FLOAT_EQ(ui.scroller().dragThreshold, 10.0f);
    ui.scrollDistance = 2.0f;
    engine::PointerEventData wheel;
    wheel.scrollDelta = {0.0f, 0.25f};
    ui.scroller().Position({0.0f, 0.0f});
    // The wheel is multiplied by scrollDistance, 0.25 * 2 = 0.5, while the direct Scroll below
    // adds its 0.25 as it is.
    ui.OnScroll(wheel);
    EXPECT_FLOAT_EQ(ui.scroller().Position().y, 0.5f);
    ui.Scroll(0.25f);
    EXPECT_FLOAT_EQ(ui.scroller().Position().y, 0.75f);
}

} // namespace
} // namespace Ostrel
