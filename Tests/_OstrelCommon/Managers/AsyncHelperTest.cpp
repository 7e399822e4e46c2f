/*
 * Runs small coroutines through the static AsyncHelper calls and counts, frame by frame, when the
 * combined result comes back. The fixture puts the helper component into a runtime and steps it by
 * hand, so a routine's length is an exact number of frames. Each routine reports through the
 * callback it is given, and the helper gathers these reports into one call. The last test has no
 * component at all and reads the error from the unbound log.
 */
#include "_OstrelCommon/Scripts/Managers/AsyncHelper.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

class AsyncHelperTest : public ::testing::Test {
protected:
    // The static calls need a component in a loaded scene. The step takes the new helper through
    // its first frame, so the frames counted in a test start after it.
    AsyncHelperTest() {
        runtime_.log().AddSink(records_);
        runtime_.CreateGameObject("AsyncHelper").AddComponent<AsyncHelper>();
        runtime_.Step(kFrame);
    }

    // A routine that reports `success` after `frames` frames.
    AsyncHelper::AsyncFunction After(int frames, bool success) {
        // A lambda's captures live in the function object and not in the coroutine's frame, so the
        // object must outlive the routine's last resumption.
        return [this, frames, success](std::function<void(bool)> done) -> engine::Task<> {
            for (int i = 0; i < frames; ++i) {
                co_await runtime_.NextFrame();
            }
            done(success);
        };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime_.Step(kFrame);
        }
    }

    static constexpr float kFrame = 0.1f;
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> records_ = std::make_shared<engine::RecordingLogSink>();
    std::vector<bool> finished_;
    std::function<void(bool)> record_ = [this](bool success) { finished_.push_back(success); };
};

// Despite the name the routines run side by side: waits of 1, 3 and 2 frames give success at frame
// 3, not 6. A failure does not wait for the others, so with waits of 3, 1 and 2, where the second
// fails, false arrives at frame 1.
TEST_F(AsyncHelperTest, SeriesReportsOnceWithTheFirstFailureOrWithSuccessAfterTheLast) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> routines; // frames, success
        bool result;
        int framesToResult;
    };
    const Case cases[] = {
        {"the second fails first", {{3, true}, {1, false}, {2, true}}, false, 1},
        {"the last to report fails", {{1, true}, {3, false}, {2, true}}, false, 3},
        {"all succeed", {{1, true}, {3, true}, {2, true}}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        finished_.clear();
        std::vector<AsyncHelper::AsyncFunction> functions;
        for (const auto& [frames, success] : c.routines) {
            functions.push_back(After(frames, success));
        }
        ASSERT_TRUE(AsyncHelper::Series(functions, record_));
        // Stops one frame short, so the next step pins the exact frame of the report.
        Frames(c.framesToResult - 1);
        EXPECT_TRUE(finished_.empty());
        Frames(1);
        EXPECT_EQ(finished_, std::vector<bool>{c.result});
        // Long enough for the slowest routine to end as well: in the first case two of them are
        // still waiting when the result arrives.
        Frames(4);
        EXPECT_EQ(finished_.size(), 1U); // later reports are ignored
    }
}

TEST_F(AsyncHelperTest, ResultsComeInTheOrderTheyWereReported) {
    std::vector<std::vector<int>> results;
    const AsyncHelper::AsyncFunctionOf<int, int> twice = [this](std::function<void(int)> done,
                                                                int frames) -> engine::Task<> {
        for (int i = 0; i < frames; ++i) {
            co_await runtime_.NextFrame();
        }
        done(frames * 2);
    };
    // The inputs 3, 1 and 2 are also the waits, so the reports come as 2, 4 and 6. Input order
    // would have given 6, 2, 4.
    ASSERT_TRUE((AsyncHelper::ForEach<int, int>({3, 1, 2}, twice,
                                                [&](const std::vector<int>& r) { results.push_back(r); })));
    Frames(3);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0], (std::vector<int>{2, 4, 6}));

    const AsyncHelper::AsyncFunctionOf<int, std::string> named = [](std::function<void(std::string)> done,
                                                                    int argument) -> engine::Task<> {
        done("got " + std::to_string(argument)); // the default argument
        co_return;
    };
    std::vector<std::string> names;
    ASSERT_TRUE((AsyncHelper::Series<int, std::string>(
        {named, named}, [&](const std::vector<std::string>& r) { names = r; })));
    // No frame is stepped before this check: a routine that reports before its first wait
    // completes the whole call inside Series.
    EXPECT_EQ(names, (std::vector<std::string>{"got 0", "got 0"}));
}

TEST_F(AsyncHelperTest, AnEmptyInputNeverReportsAndIsWarnedAbout) {
    EXPECT_FALSE(AsyncHelper::Series({}, record_));
    // The empty function is never called, as there is no element to call it for.
    EXPECT_FALSE((AsyncHelper::ForEach<int, int>({}, {}, [](const std::vector<int>&) { FAIL(); })));
    Frames(2);
    EXPECT_TRUE(finished_.empty());
    EXPECT_EQ(records_->Count(engine::LogLevel::Warning), 2U);
    EXPECT_TRUE(records_->Contains("Series was given nothing to run"));
}

// A plain TEST without the fixture, so no helper exists. The routine must not even be started,
// since nothing could resume it.
TEST(AsyncHelperWithoutItsComponent, StartsNothingAndLogsAnError) {
    auto records = std::make_shared<engine::RecordingLogSink>();
    UnboundLog().AddSink(records);
    bool started = false;
    const bool result = AsyncHelper::Series({[&](std::function<void(bool)>) -> engine::Task<> {
                                                started = true;
                                                co_return;
                                            }},
                                            [](bool) {});
    // The unbound log outlives this test, so the sink is taken off again to keep later tests'
    // records out of it.
    UnboundLog().RemoveSink(records);
    EXPECT_FALSE(result);
    EXPECT_FALSE(started);
    EXPECT_TRUE(records->Contains("no AsyncHelper is in a loaded scene", engine::LogLevel::Error));
}

} // namespace
} // namespace Ostrel::Common
