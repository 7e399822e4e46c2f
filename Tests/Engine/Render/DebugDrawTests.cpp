/*
 * Checks the recorder behind debug drawing: calls become commands in order, each holding the
 * colour that was current when it was made. Stepping the runtime starts a new frame and empties
 * the record.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Render/DebugDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

TEST(DebugDraw, RecordsAFramesCallsInTheColourOnTopOfTheStack) {
    Runtime runtime;
    DebugDraw draw(runtime);
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    draw.PushColor(red);
    draw.Circle({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, -1.0f}, 0.5f);
    const std::vector<glm::vec3> points = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    draw.Polyline(points);
    draw.PopColor();
    draw.Label({0.0f, 1.0f, 0.0f}, "Tap!", 14.0f);

    const auto& commands = draw.commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, DebugDrawCommand::Kind::Circle);
    // PopColor has run since, so the command must hold its own colour and not look at the stack
    // later.
    EXPECT_EQ(commands[0].color, red);
    EXPECT_FLOAT_EQ(commands[0].radius, 0.5f);
    EXPECT_EQ(commands[1].kind, DebugDrawCommand::Kind::Polyline);
    // A polyline's points are reached through the recorder, not read from the command. They are
    // copied into a vector to be compared with the input.
    const auto recorded = draw.PointsOf(commands[1]);
    EXPECT_EQ(std::vector<glm::vec3>(recorded.begin(), recorded.end()), points);
    EXPECT_EQ(commands[2].text, "Tap!");
    EXPECT_EQ(commands[2].color, glm::vec4(1.0f)); // popped back to white
    EXPECT_FLOAT_EQ(commands[2].size, 14.0f);
}

TEST(DebugDraw, ANewFrameStartsEmptyAndAnUnbalancedPopIsLogged) {
    Runtime runtime;
    auto sink = std::make_shared<RecordingLogSink>();
    runtime.log().AddSink(sink);
    DebugDraw draw(runtime);
    draw.SolidCircle({}, {0.0f, 0.0f, 1.0f}, 1.0f);
    runtime.Step(0.016f);
    EXPECT_TRUE(draw.commands().empty());
    // Nothing was pushed, so this must log a warning and leave the default white in place.
    draw.PopColor();
    EXPECT_TRUE(sink->Contains("PopColor without a matching PushColor", LogLevel::Warning));
    EXPECT_EQ(draw.color(), glm::vec4(1.0f));
}

} // namespace
} // namespace engine
