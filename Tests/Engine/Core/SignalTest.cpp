/*
 * Checks how a signal calls its connections and when it lets go of them: by scope, by hand during
 * an emit, or with the object that owns them. The slots append to a vector or count calls, so the
 * expected values show both order and number.
 */
#include "Engine/Core/Signal.h"

#include "Engine/Core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(SignalTest, CallsInConnectionOrderWithScopedHandles) {
    Signal<int> signal;
    std::vector<int> seen;
    ScopedConnection first = signal.Connect([&](int v) { seen.push_back(v); });
    {
        // This connection ends with the block, so emitting 1 gives 1 and 10, while emitting 2
        // gives only 2.
        ScopedConnection second = signal.Connect([&](int v) { seen.push_back(v * 10); });
        signal.Emit(1);
    }
    signal.Emit(2);
    EXPECT_THAT(seen, ElementsAre(1, 10, 2));
}

TEST(SignalTest, ChangesDuringEmitApplyFromTheNextEmit) {
    Signal<> signal;
    std::vector<std::string> seen;
    // Both are declared before the first slot because its lambda captures them by reference and
    // uses them during the emit.
    ScopedConnection late;
    ScopedConnection second;
    ScopedConnection first = signal.Connect([&] {
        seen.push_back("first");
        second.Disconnect(); // skipped in this very pass
        // The first pass runs only "first": "second" is already cut and "late" joined too late.
        // The second pass runs "first" and "late", and this check keeps a second "late" from being
        // connected.
        if (!late.IsConnected())
            late = signal.Connect([&] { seen.push_back("late"); });
    });
    second = signal.Connect([&] { seen.push_back("second"); });
    signal.Emit();
    signal.Emit();
    EXPECT_THAT(seen, ElementsAre("first", "first", "late"));
}

TEST(SignalTest, OwnerBoundConnectionDropsWithItsOwner) {
    Runtime runtime;
    Signal<> signal;
    int calls = 0;
    auto& view = runtime.CreateGameObject("View");
    // The plain Connection does not disconnect by scope; here the end of the view removes the
    // slot.
    Connection connection = signal.Connect(view, [&] { ++calls; });
    signal.Emit();
    runtime.DestroyImmediate(view);
    signal.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.ConnectionCount(), 0u);
    EXPECT_FALSE(connection.IsConnected() && signal.ConnectionCount() > 0);
}

TEST(SignalTest, CopyStartsEmpty) {
    Signal<> original;
    int calls = 0;
    ScopedConnection c = original.Connect([&] { ++calls; });
    // A copied signal takes none of the connections, so one emit on each gives a single call.
    Signal<> copy = original;
    copy.Emit();
    EXPECT_EQ(calls, 0);
    original.Emit();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine
