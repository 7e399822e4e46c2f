/*
 * Drives a GameStateLogger with a series of state changes on the meta context and reads back what
 * it logged. A recording sink attached to a local log keeps the records, and a helper flattens
 * them to "source: message" strings for comparison.
 */
#include "App/GameStateLogger.h"
#include "Engine/Core/Log.h"
#include "Sources/Core/Ecs/Contexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ostrel_app {
namespace {

using Ostrel::GameState;

std::vector<std::string> Messages(const engine::RecordingLogSink& sink) {
    std::vector<std::string> messages;
    for (const engine::LogRecord& record : sink.records())
        messages.push_back(std::string(record.source) + ": " + std::string(record.message));
    return messages;
}

TEST(GameStateLogger, LogsOnlyRealChanges) {
    Contexts contexts;
    engine::Log log;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    log.AddSink(sink);
    GameStateLogger logger([&contexts]() -> MetaContext& { return contexts.meta(); }, log);
    MetaContext& meta = contexts.meta();

    meta.SetGameState(GameState::None, GameState::None); // as the fixed list's initialisation does
    meta.ReplaceGameState(GameState::TitleScreen, GameState::None);
    meta.ReplaceGameState(GameState::TitleScreen, GameState::TitleScreen);
    meta.ReplaceGameState(GameState::MainMenu, GameState::TitleScreen);

    // Four calls leave two messages: None to None and TitleScreen to TitleScreen change nothing
    // and log nothing. Comparing whole vectors also fixes their order and fails on an extra line.
    EXPECT_EQ(Messages(*sink), (std::vector<std::string>{"GameState: None -> TitleScreen",
                                                         "GameState: TitleScreen -> MainMenu"}));
}

} // namespace
} // namespace ostrel_app
