#include "App/HeadlessDemo.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(HeadlessDemo, BoatsFinishWearDownAndSink) {
    std::ostringstream out;
    const auto summary = ostrel_app::RunHeadlessDemo(300, out);
    const std::string text = out.str();
    EXPECT_EQ(summary.frames, 300);
    // Speeds 5 and 3 reach the line at 10 within five seconds; the slow boat
    // wears down once a second and sinks after four.
    EXPECT_EQ(summary.finished, 2);
    EXPECT_EQ(summary.destroyed, 1);
    EXPECT_NE(text.find("boat 0 crosses the finish line"), std::string::npos);
    EXPECT_NE(text.find("boat 2 sinks and is destroyed"), std::string::npos);
    EXPECT_NE(text.find("boat 2 wears down to health 1"), std::string::npos);
    EXPECT_NE(text.find("2 entities left"), std::string::npos);
}

TEST(HeadlessDemo, ZeroFramesOnlySpawns) {
    std::ostringstream out;
    const auto summary = ostrel_app::RunHeadlessDemo(0, out);
    EXPECT_EQ(summary.moves, 0);
    EXPECT_NE(out.str().find("3 entities left"), std::string::npos);
}

} // namespace
