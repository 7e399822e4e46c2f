/*
 * Tests how a countdown turns a span of ticks into short text, and how it updates its label and
 * stops when the time is up. The fixture puts a counter and a label on one object and gives the
 * counter a clock that reads a time held by the test. Time passes through Advance, which moves
 * that clock and the engine together.
 */
#include "_OstrelCommon/Scripts/Ui/Counter.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Ui/RectTransform.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Ostrel::Common {
namespace {

using engine::DateTime;

// Gives a length of time in ticks, the unit the counter works in. Span(0, 0, 4, 5) is 245 seconds
// times the ticks per second; the 64-bit casts keep the products from overflowing an int.
std::int64_t Span(int days, int hours, int minutes, int seconds) {
    return ((static_cast<std::int64_t>(days) * 24 + hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 +
            seconds) *
           DateTime::kTicksPerSecond;
}

// A counter on its own label, on a clock the test sets.
class CounterTest : public ::testing::Test {
protected:
    CounterTest() {
        engine::GameObject& object = runtime_.CreateGameObject("Counter");
        object.AddComponent<engine::RectTransform>();
        label_ = &object.AddComponent<UiTextLabel>();
        counter_ = &object.AddComponent<Counter>();
        counter_->Init(nullptr, clock_);
        runtime_.Step(0.02f);
    }
    // Whole seconds in quarters, the clock and the engine together.
    void Advance(int seconds) {
        for (int i = 0; i < seconds * 4; ++i) {
            // The clock moves before the step, so the counter sees the new time within that frame.
            now_.ticks += DateTime::kTicksPerSecond / 4;
            runtime_.Step(0.25f);
        }
    }

    engine::Runtime runtime_;
    DateTime now_ = DateTime::FromParts(2026, 12, 28, 10, 0, 0);
    engine::LocalClock clock_{[this] { return now_; }};
    UiTextLabel* label_ = nullptr;
    Counter* counter_ = nullptr;
};

TEST_F(CounterTest, ShowsAtMostTwoUnitsFromTheFirstThatIsNotZero) {
    struct Case {
        std::int64_t span;
        const char* text;
    };
    // Seconds are padded to two digits, but hours and minutes are not. One day and three minutes
    // gives 1d0h: the unit after the first is shown even when zero, and the minutes are dropped.
    const Case cases[] = {{Span(1, 5, 0, 0), "1d5h"}, {Span(0, 3, 4, 0), "3h4m"}, {Span(0, 0, 4, 5), "4m05s"},
                          {Span(0, 0, 0, 7), "07s"},  {Span(1, 0, 3, 0), "1d0h"}, {0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(counter_->BuildString(c.span), c.text) << c.text;
}

TEST_F(CounterTest, ALabelIsWrittenOnSetAndTheCounterStopsItselfOnce) {
    counter_->_prefix = "Ends in";
    counter_->_suffix = "!";
    int finished = 0;
    DateTime point = now_;
    point.ticks += Span(0, 0, 0, 3);
    counter_->Set(point, false);
    EXPECT_EQ(label_->Text(), "Ends in 03s!");
    counter_->On([&finished] { ++finished; });
    Advance(1);
    EXPECT_EQ(label_->Text(), "Ends in 02s!");
    for (int i = 0; i < 4; ++i)
        Advance(1);
    // Five seconds have passed on a three-second countdown, so the steps after the end must not
    // call back again.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(counter_->IsRunning());
    // The refresh that stopped it writes the affixes around an empty time.
    EXPECT_EQ(label_->Text(), "Ends in !");
}

} // namespace
} // namespace Ostrel::Common
