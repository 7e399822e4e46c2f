#pragma once

namespace Ostrel {

// Names of the custom analytics events.
struct AnalyticsEvents {
    // The constants keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr const char* AppInstalled = "app_installed_ok";
    static constexpr const char* AppUpdated = "app_updated_ok";
    static constexpr const char* SessionStart = "session_start_ok";
    static constexpr const char* FirstDailySession = "first_daily_session";
    static constexpr const char* FirstWeeklySession = "first_weekly_session";
    static constexpr const char* MatchStarted = "match_started";
    static constexpr const char* MatchEnded = "match_ended";
    static constexpr const char* TrickSummary = "trick_summary";
    static constexpr const char* Frenzy = "frenzy";
    static constexpr const char* PlayerMultiplier = "player_multiplier";
    // NOLINTEND(readability-identifier-naming)
};

} // namespace Ostrel
