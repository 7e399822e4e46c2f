/*
 * Runs TweenPath components on game objects inside a Runtime, with a TweenRunner supplying the
 * manager and Runtime::Step moving time. A path is first given its manager, waypoints and
 * duration, and Restart then sets it going from the object's position. The tests follow it to its
 * end, through restarts and completion, and through the disabling or destruction of its object.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenPath.h"
#include "Engine/Tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::tween {
namespace {

constexpr float kFrame = 0.25f;

class TweenPathTest : public ::testing::Test {
protected:
    TweenPathTest() { runtime_.log().AddSink(log_); }
    // The paths go while their tween manager is still there, as scene objects
    // go before the game's services.
    ~TweenPathTest() override {
        for (const Ref<GameObject>& object : made_)
            if (object)
                runtime_.DestroyImmediate(*object);
    }

    TweenPath& MakePath(const glm::vec3& start, bool relative) {
        GameObject& object = runtime_.CreateGameObject("Kamikaze");
        made_.emplace_back(&object);
        object.transform().SetPosition(start);
        TweenPath& path = object.AddComponent<TweenPath>();
        path.SetManager(&tweens_);
        // In 1 s, or four frames of kFrame, the path goes 2 and then 4 units along z. When it is
        // relative these are offsets from the start, otherwise world positions.
        path.waypoints = {{0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 4.0f}};
        path.duration = 1.0f;
        path.isRelative = relative;
        return path;
    }

    // Frames of kFrame until past `seconds`, the path's whole second included.
    void Run(float seconds) {
        // Run(1.0f) makes five steps, with run at 0, 0.25, 0.5, 0.75 and 1, one more than the path
        // needs to reach its end.
        for (float run = 0.0f; run < seconds + kFrame; run += kFrame)
            runtime_.Step(kFrame);
    }

    // Declaration order matters: the runner is built on the runtime and tweens_ comes from the
    // runner, and destruction goes the other way round.
    Runtime runtime_;
    std::shared_ptr<RecordingLogSink> log_ = std::make_shared<RecordingLogSink>();
    TweenRunner runner_{runtime_};
    TweenManager& tweens_ = runner_.manager();
    std::vector<Ref<GameObject>> made_;
};

TEST_F(TweenPathTest, ARelativePathRestartsFromWhereTheObjectStandsNow) {
    TweenPath& path = MakePath({10.0f, 0.0f, 0.0f}, false);
    // Built as absolute and then switched, so that the call itself is tested and not just the
    // field.
    path.SetRelative();
    path.Restart();
    Run(1.0f);
    EXPECT_NEAR(path.transform().position().z, 4.0f, 1e-4f);
    EXPECT_NEAR(path.transform().position().x, 10.0f, 1e-4f);

    // Moved on since: the second start offsets the same waypoints from here.
    path.transform().SetPosition({-3.0f, 0.0f, 1.0f});
    path.Restart();
    Run(1.0f);
    EXPECT_NEAR(path.transform().position().x, -3.0f, 1e-4f);
    // 1 + 4 = 5. Offsets still taken from the first start would give 4.
    EXPECT_NEAR(path.transform().position().z, 5.0f, 1e-4f);
}

TEST_F(TweenPathTest, AnAbsolutePathEndsAtItsLastWaypoint) {
    TweenPath& path = MakePath({10.0f, 0.0f, 0.0f}, false);
    path.Restart();
    Run(1.0f);
    EXPECT_NEAR(glm::length(path.transform().position() - glm::vec3(0.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
}

TEST_F(TweenPathTest, ARestartKillsTheRunningTweenSoOnlyOneMovesTheObject) {
    TweenPath& path = MakePath({0.0f, 0.0f, 0.0f}, true);
    path.Restart();
    runtime_.Step(kFrame);
    path.Restart();
    // A first tween left running would make this 2, and both would write the position in each
    // frame.
    EXPECT_EQ(tweens_.ActiveCount(), 1);
}

TEST_F(TweenPathTest, CompletingRunsTheCompletionCallbackOnlyWhenAsked) {
    for (const bool withCallbacks : {true, false}) {
        TweenPath& path = MakePath({0.0f, 0.0f, 0.0f}, true);
        path.Restart();
        int completed = 0;
        // Attached after Restart, because that call puts a new tween in place and a callback set
        // on an earlier one would not carry over.
        path.tween().OnComplete([&completed] { ++completed; });
        path.Complete(withCallbacks);
        EXPECT_EQ(completed, withCallbacks ? 1 : 0) << "with callbacks " << withCallbacks;
        EXPECT_NEAR(path.transform().position().z, 4.0f, 1e-4f) << "with callbacks " << withCallbacks;
    }
}

TEST_F(TweenPathTest, ADisabledObjectStopsAndADestroyedOneIsNeverTouched) {
    TweenPath& path = MakePath({0.0f, 0.0f, 0.0f}, true);
    path.Restart();
    runtime_.Step(kFrame);
    path.gameObject().SetActive(false);
    // Read after the object is disabled, so any movement in the next frame shows up.
    const float frozen = path.transform().position().z;
    runtime_.Step(kFrame);
    EXPECT_FLOAT_EQ(path.transform().position().z, frozen);
    EXPECT_FALSE(path.isPlaying());

    TweenPath& other = MakePath({0.0f, 0.0f, 0.0f}, true);
    other.Restart();
    runtime_.Destroy(other.gameObject());
    runtime_.Step(kFrame); // the linked tween dies with its object instead of writing freed memory
    // This also covers the first path, whose tween may not linger after its object was disabled.
    EXPECT_EQ(tweens_.ActiveCount(), 0);
}

TEST_F(TweenPathTest, WithoutManagerOrWaypointsNothingMoves) {
    TweenPath& path = MakePath({1.0f, 2.0f, 3.0f}, true);
    path.waypoints.clear();
    path.Restart();
    // Each of the two paths lacks one thing: the first has a manager but no waypoints, this one
    // has waypoints but no manager.
    TweenPath& unmanaged = MakePath({1.0f, 2.0f, 3.0f}, true);
    unmanaged.SetManager(nullptr);
    unmanaged.Restart();
    Run(1.0f);
    EXPECT_EQ(path.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(unmanaged.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(path.tween().IsActive());
}

} // namespace
} // namespace engine::tween
