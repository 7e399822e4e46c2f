/*
 * Checks what the application info service reports after a start and what it leaves in the device
 * store for the next one. A test prepares the store, the date or the build date file, calls Start
 * and compares the reported values with the expected ones. Several starts in one test act as
 * successive sessions, because the store outlives each service. Start destroys the previous
 * service, so a reference from an earlier call must not be used afterwards.
 */
#include "Engine/Device/ApplicationInfo.h"
#include "Sources/Features/Saves/Data/Version.h"
#include "Tests/Sources/Features/Application/AppInfoFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace Ostrel {
namespace {

class AppInfoServiceTest : public ::testing::Test, protected test::AppInfoFixture {};

TEST_F(AppInfoServiceTest, TheVeryFirstStart) {
    const AppInfoService& info = Start();
    EXPECT_TRUE(info.IsFreshInstall());
    EXPECT_TRUE(info.IsFirstSession());
    EXPECT_TRUE(info.IsFirstDailySession());
    EXPECT_TRUE(info.IsFirstWeeklySession());
    EXPECT_EQ(info.SessionNumber(), 1);
    EXPECT_FALSE(info.HasLastSessionPossiblyCrashed());
    EXPECT_EQ(info.LastVersion(), "0.0.0");
    EXPECT_FALSE(info.IsAppUpdated());
    // The clock stands at 10:00, yet the install date carries no time of day.
    EXPECT_EQ(info.InstallDate(), engine::DateTime::FromParts(2024, 3, 5));
    EXPECT_EQ(info.InstallVersion(), "0.1.0");
    EXPECT_TRUE(std::regex_match(info.SessionGuid(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    // The file's text ends in a line break, which the parser has to accept.
    EXPECT_EQ(info.BuildDateTime(), engine::DateTime::FromParts(2024, 3, 5, 21, 7, 2));

    EXPECT_EQ(store.GetString(AppInfoService::InstallDateKey), "2024-03-05");
    EXPECT_EQ(store.GetString(AppInfoService::InstallVersionKey), "0.1.0");
    EXPECT_EQ(store.GetString(AppInfoService::LastAppVersionKey), "0.1.0");
    EXPECT_EQ(store.GetInt(AppInfoService::SessionsKey), 1);
    // Day of the year: 2024 is a leap year, so 5 March is 31 + 29 + 5 = 65.
    EXPECT_EQ(store.GetInt(AppInfoService::LastFirstDailySessionKey), 65);
    // 1 January 2024 was a Monday, so day 65 lies in week (65 - 1) / 7 + 1 = 10 in whole numbers.
    EXPECT_EQ(store.GetInt(AppInfoService::LastFirstWeeklySessionKey), 10);
    EXPECT_FALSE(store.IsDirty()) << "every write is flushed";
    EXPECT_TRUE(logSink->ContainsFrom(AppInfoService::kLogSource, "SessionNumber=1\n"));
}

TEST_F(AppInfoServiceTest, ACleanQuitOrAKilledProcessDecidesThePossibleCrash) {
    Start();
    QuitCleanly();
    const AppInfoService& second = Start();
    EXPECT_EQ(second.SessionNumber(), 2);
    EXPECT_FALSE(second.IsFirstSession());
    EXPECT_FALSE(second.IsFreshInstall());
    EXPECT_FALSE(second.HasLastSessionPossiblyCrashed());
    // The quit of session 1 stored this number; the second start has not raised it to 2.
    EXPECT_EQ(store.GetInt(AppInfoService::LastAppSessionKey), 1);

    // Killed: no quit notification, so the last session stays recorded as 1.
    const AppInfoService& third = Start();
    EXPECT_EQ(third.SessionNumber(), 3);
    // Session 2 came before this start, but the last session recorded by a quit is 1, and that
    // mismatch is what reports the possible crash.
    EXPECT_TRUE(third.HasLastSessionPossiblyCrashed());
}

// The rows share one store and must run in this order, since each start is compared with the day
// and week numbers the row before it left. The year takes no part, so an equal number a year later
// does not count as a first.
TEST_F(AppInfoServiceTest, DailyAndWeeklyFirstsCompareOnlyTheDayAndWeekNumbers) {
    struct Case {
        engine::DateTime date;
        bool daily;
        bool weekly;
    };
    // The weeks fit a numbering whose week 1 begins on the year's first Monday. In 2025 that is 6
    // January, which puts 10 to 16 March in week 10, and in 2026 it is 5 January, which puts 9 to
    // 15 March in week 10. Days before the first Monday belong to the last week of the year
    // before, as 1 January 2023 shows.
    const Case cases[] = {
        {engine::DateTime::FromParts(2024, 3, 5, 8), true, true},
        {engine::DateTime::FromParts(2024, 3, 5, 22), false, false}, // same day
        {engine::DateTime::FromParts(2024, 3, 6), true, false},      // same week
        {engine::DateTime::FromParts(2024, 3, 11), true, true},      // the next Monday
        {engine::DateTime::FromParts(2025, 3, 12), false, true},     // day 71 again a year on (week 10)
        {engine::DateTime::FromParts(2026, 3, 13), true, false},     // week 10 again a year on (day 72)
        {engine::DateTime::FromParts(2022, 12, 31), true, true},
        {engine::DateTime::FromParts(2023, 1, 1), true, false}, // still week 52 of 2022
        {engine::DateTime::FromParts(2023, 1, 2), true, true},  // week 1
    };
    for (const Case& c : cases) {
        today = c.date;
        const AppInfoService& info = Start();
        EXPECT_EQ(info.IsFirstDailySession(), c.daily)
            << c.date.Year() << "-" << c.date.Month() << "-" << c.date.Day();
        EXPECT_EQ(info.IsFirstWeeklySession(), c.weekly)
            << c.date.Year() << "-" << c.date.Month() << "-" << c.date.Day();
    }
}

TEST_F(AppInfoServiceTest, UpdatesCompareConvertedVersions) {
    struct Case {
        const char* stored;
        const char* running;
        bool updated;
    };
    // 1.2.9 converts to 10209 and 1.3.0 to 10300, so that step is an update. 1.3 has only two
    // parts and converts to 0, so moving from it to 0.1.0, worth 100, is an update and the way
    // back is not.
    const Case cases[] = {
        {"1.2.9", "1.3.0", true},  {"1.3", "0.1.0", true},    {"0.1.0", "1.3", false},
        {"1.3.0", "1.2.9", false}, {"1.3.0", "1.3.0", false},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        store.SetString(AppInfoService::LastAppVersionKey, c.stored);
        const AppInfoService& info = Start(c.running);
        EXPECT_EQ(info.IsAppUpdated(), c.updated) << c.stored << " -> " << c.running;
        // Only the last version was in the store before this start, and that is enough for it not
        // to count as a fresh install.
        EXPECT_FALSE(info.IsFreshInstall());
        EXPECT_EQ(info.LastVersion(), c.stored);
        // The running version replaces the stored one in every row, also when it is older or does
        // not convert.
        EXPECT_EQ(store.GetString(AppInfoService::LastAppVersionKey), c.running);
    }
}

TEST_F(AppInfoServiceTest, VersionTextsThatAreNotThreeWholeNumbersConvertToZeroWithAWarning) {
    const AppInfoService& info = Start();
    struct Case {
        const char* text;
        int value;
    };
    // The value is major * 10000 + minor * 100 + patch, so 1.2.3 gives 10000 + 200 + 3 = 10203.
    // 214748.36.47 lands exactly on the largest 32-bit int, and one patch more no longer fits and
    // gives 0.
    const Case cases[] = {{"1.2.3", 10203},
                          {"0.1.0", 100},
                          {"214748.36.47", 2147483647},
                          {"1.3", 0},
                          {"1.2.3-rc", 0},
                          {"", 0},
                          {"1.2.3.4", 0},
                          {"-1.2.3", 0},
                          {"1..3", 0},
                          {"99999999999.1.1", 0},
                          {"214748.36.48", 0},
                          {" 1.2.3", 0}};
    for (const Case& c : cases) {
        // Drops what Start and the earlier rows logged, so the count below covers this one
        // conversion.
        logSink->Clear();
        EXPECT_EQ(info.ConvertVersionToInt(c.text), c.value) << c.text;
        // The expected value also picks the expected number of warnings. That works because no row
        // holds a valid text worth 0, such as 0.0.0.
        EXPECT_EQ(logSink->Count(engine::LogLevel::Warning), c.value == 0 ? 1u : 0u) << c.text;
    }
    // True when the first version converts to the larger number, here 10300 against 10209.
    EXPECT_TRUE(info.IsVersionNever("1.3.0", "1.2.9"));
    EXPECT_FALSE(info.IsVersionNever("1.2.9", "1.3.0"));
}

TEST_F(AppInfoServiceTest, TheBuildsVersionReadsAsAVersionWithSmallParts) {
    const Version version = Version::FromString(engine::BuiltApplicationInfo().version);
    EXPECT_EQ(version.AsString(), OSTREL_PROJECT_VERSION);
    // The conversion to a number leaves two decimal digits each for minor and patch. A minor of
    // 100 would add 100 * 100 = 10000, as much as a whole major step, and the order of versions
    // would break.
    for (int part : {version.Major, version.Minor, version.Patch}) {
        EXPECT_GE(part, 0);
        EXPECT_LT(part, 100);
    }
}

TEST_F(AppInfoServiceTest, UnreadableStoredValuesFallBackWithAWarningAndStayStored) {
    // A stored last version keeps this start from counting as a fresh install, so the install date
    // below is not written anew.
    store.SetString(AppInfoService::LastAppVersionKey, "0.1.0");
    store.SetString(AppInfoService::InstallDateKey, "05/03/2024");
    store.SetString(AppInfoService::SessionsKey, "many");
    const AppInfoService& info = Start();
    EXPECT_EQ(info.InstallDate(), engine::DateTime{});
    EXPECT_EQ(store.GetString(AppInfoService::InstallDateKey), "05/03/2024");
    // An unreadable count is taken as 0, and this start makes it 1.
    EXPECT_EQ(info.SessionNumber(), 1);
    EXPECT_TRUE(logSink->ContainsFrom(AppInfoService::kLogSource, "\"05/03/2024\" is not yyyy-MM-dd"));
    EXPECT_TRUE(logSink->ContainsFrom(AppInfoService::kLogSource, "holds no whole number"));

    // One more than this maximum would overflow a signed int, so the count has to stop here.
    store.SetInt(AppInfoService::SessionsKey, std::numeric_limits<int>::max());
    EXPECT_EQ(Start().SessionNumber(), std::numeric_limits<int>::max()) << "the count does not wrap";
}

TEST_F(AppInfoServiceTest, AMissingOrUnreadableBuildDateIsTheEarliestDate) {
    for (const char* text : {"not a date", ""}) {
        SetBuildDate(text);
        logSink->Clear();
        EXPECT_EQ(Start().BuildDateTime(), engine::DateTime{}) << text;
        EXPECT_TRUE(logSink->ContainsFrom(AppInfoService::kLogSource, "the earliest date is used"));
    }
    // A removed file gives the same earliest date as an unreadable one, but the log names a
    // different cause.
    std::filesystem::remove(packaged.path() / "buildDateTime.txt");
    logSink->Clear();
    EXPECT_EQ(Start().BuildDateTime(), engine::DateTime{});
    EXPECT_TRUE(logSink->ContainsFrom(AppInfoService::kLogSource, "is missing"));
}

} // namespace
} // namespace Ostrel
