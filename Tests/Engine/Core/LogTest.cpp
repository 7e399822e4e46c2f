/*
 * Checks that a log hands an accepted message to the sinks attached to it, and that the minimum
 * level and the removal of a sink affect later calls.
 */
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogTest, FansOutAboveTheMinimumLevel) {
    Log log;
    auto first = std::make_shared<RecordingLogSink>();
    auto second = std::make_shared<RecordingLogSink>();
    log.AddSink(first);
    log.AddSink(second);
    log.SetMinimumLevel(LogLevel::Warning);
    log.Info("Scene", "loaded {}", "Core");
    log.Error("Scene", "unknown scene '{}'", "Level_99");
    // Info ranks below the Warning minimum, so only the Error is stored.
    ASSERT_EQ(first->records().size(), 1u);
    EXPECT_EQ(first->records()[0].level, LogLevel::Error);
    EXPECT_EQ(first->records()[0].source, "Scene");
    EXPECT_EQ(first->records()[0].message, "unknown scene 'Level_99'");
    EXPECT_TRUE(second->ContainsFrom("Scene", "Level_99"));
    EXPECT_TRUE(second->Contains("Level_99", LogLevel::Error));

    log.RemoveSink(second);
    log.Warning("Save", "slow flush");
    // A message exactly at the minimum level passes, and the detached sink keeps its one earlier
    // record.
    EXPECT_EQ(first->Count(LogLevel::Warning), 1u);
    EXPECT_EQ(second->records().size(), 1u);
}

} // namespace
} // namespace engine
