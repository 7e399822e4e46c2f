#include "Engine/Analytics/AnalyticsSdk.h"
#include "Sources/Features/Analytics/AnalyticsEvents.h"
#include "Sources/Features/Analytics/Controllers/AnalyticsControllers.h"
#include "Sources/Features/Analytics/CumulativeAnalyticsService.h"
#include "Sources/Features/Analytics/DummyAnalyticsService.h"
#include "Sources/Features/Analytics/PallixAnalyticsService.h"
#include "Tests/Sources/Features/Application/AppInfoFixture.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel {
namespace {

// The key of a nested dictionary becomes a prefix, so c inside b turns into b_c, and the flag true
// turns into the text True. The count takes in a, c, d and e but not the container b, which gives
// 4.
TEST(AnalyticsParameters, NestedDictionariesFlattenWithPrefixedKeys) {
    const AnalyticsParameters parameters{
        {"a", 1}, {"b", AnalyticsParameters{{"c", 2.5f}, {"d", "x"}}}, {"e", true}};
    const AnalyticsParameters flat = IAnalyticsService::UnpackNestedParameters(parameters);
    EXPECT_EQ(flat, (AnalyticsParameters{{"a", std::int64_t{1}}, {"b_c", 2.5}, {"b_d", "x"}, {"e", "True"}}));
    EXPECT_EQ(IAnalyticsService::GetParametersCount(parameters), 4);
    EXPECT_EQ(IAnalyticsService::GetParametersCount({}), 0);
}

// Of the seven calls below, the four level events reach the SDK. The common property and the two
// custom events leave no trace, neither in the SDK nor in the service's own properties.
TEST(PallixAnalyticsService, HandsLevelEventsToTheSdkAndDropsTheRest) {
    engine::RecordingAnalyticsSdk sdk;
    PallixAnalyticsService service(sdk);
    service.OnGameStarted("Level: 3");
    service.OnGameFinished("Level: 3", true, 0.0f);
    // The form without a result flag counts as a win, so levelCompleted is true in the third call.
    service.OnGameFinished("Level: 4", 2.0f);
    // The extra k does not show up among the arguments compared below.
    service.OnGameFinished("Level: 5", false, 1.0f, AnalyticsParameters{{"k", 1}});
    service.SetCommonProperty("session_id", "s");
    service.CreateEvent(AnalyticsEvents::SessionStart);
    service.CreateEvent("e", AnalyticsParameters{{"k", 1}});

    ASSERT_EQ(sdk.calls().size(), 4u);
    EXPECT_EQ(sdk.calls()[0].arguments, (AnalyticsParameters{{"levelName", "Level: 3"}}));
    EXPECT_EQ(sdk.calls()[1].arguments,
              (AnalyticsParameters{{"levelCompleted", true}, {"score", 0.0f}, {"levelName", "Level: 3"}}));
    EXPECT_EQ(sdk.calls()[2].arguments,
              (AnalyticsParameters{{"levelCompleted", true}, {"score", 2.0f}, {"levelName", "Level: 4"}}));
    EXPECT_EQ(sdk.calls()[3].arguments, (AnalyticsParameters{{"levelCompleted", false}, {"score", 1.0f}}))
        << "this form passes no level name";
    EXPECT_TRUE(service.GetCommonProperties().empty());
}

// Writes the calls the test makes into a trace shared by several recorders, so the order between
// services can be seen as well as the order within one. The overloads with an empty body are not
// used here.
class Recorder final : public IAnalyticsService {
public:
    Recorder(std::string name, std::vector<std::string>& trace)
        : name_(std::move(name))
        , trace_(trace) {}
    void OnGameStarted(std::string_view) override { trace_.push_back(name_ + ":started"); }
    void OnGameStarted(int, const AnalyticsParameters&) override {}
    void OnGameFinished(float) override {}
    void OnGameFinished(std::string_view, float) override {}
    void OnGameFinished(std::string_view, bool, float) override {}
    void OnGameFinished(std::string_view, bool, float, const AnalyticsParameters&) override {}
    const AnalyticsParameters& GetCommonProperties() override { return properties; }
    void SetCommonProperty(const std::string& key, engine::AnalyticsValue value) override {
        properties.Set(key, value);
        trace_.push_back(name_ + ":set " + key);
    }
    // Only the call is traced; the stored properties stay as they are.
    void ClearCommonProperties() override { trace_.push_back(name_ + ":clear"); }
    void RegisterOnBeforeEventCreateCallback(BeforeEventCreateCallback) override {}
    void UnregisterOnBeforeEventCreateCallback(BeforeEventCreateCallback) override {}
    void CreateEvent(const std::string& name) override { trace_.push_back(name_ + ":" + name); }
    void CreateEvent(const std::string& name, const std::string& key, engine::AnalyticsValue) override {
        trace_.push_back(name_ + ":" + name + "/" + key);
    }
    void CreateEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        // The number is the count of top-level parameters, so one parameter gives e/1.
        trace_.push_back(name_ + ":" + name + "/" + std::to_string(parameters.size()));
    }
    // Public so that the test can compare its address with what the cumulative service returns.
    AnalyticsParameters properties;

private:
    std::string name_;
    std::vector<std::string>& trace_;
};

// A callback is a pair of object and member function. Two pairs built from the same parts match,
// which is what lets Unregister find the one registered earlier.
struct BeforeEvent {
    std::vector<std::string>& trace;
    void Call(const std::string& name) { trace.push_back("before " + name); }
};

// The callback fires once per event, before the first service gets it, and not once per service.
// Setting or clearing properties and starting a game do not fire it, and after Unregister the last
// event arrives without a before entry.
TEST(CumulativeAnalyticsService, ForwardsInListOrderAfterItsOwnCallbacks) {
    std::vector<std::string> trace;
    Recorder first("1", trace);
    Recorder second("2", trace);
    CumulativeAnalyticsService service({&first, &second});
    BeforeEvent before{trace};
    service.RegisterOnBeforeEventCreateCallback({&before, &BeforeEvent::Call});

    service.SetCommonProperty("k", 1);
    service.CreateEvent("e");
    service.CreateEvent("e", "key", 2);
    service.CreateEvent("e", AnalyticsParameters{{"a", 1}});
    service.ClearCommonProperties();
    service.OnGameStarted("Level: 1");
    service.UnregisterOnBeforeEventCreateCallback({&before, &BeforeEvent::Call});
    service.CreateEvent("after");

    EXPECT_EQ(trace, (std::vector<std::string>{"1:set k", "2:set k", "before e", "1:e", "2:e", "before e",
                                               "1:e/key", "2:e/key", "before e", "1:e/1", "2:e/1", "1:clear",
                                               "2:clear", "1:after", "2:after"}));
    // The addresses are compared: the properties come from the first service in the list and are
    // not merged or copied. With an empty list the result is an empty set and events go nowhere.
    EXPECT_EQ(&service.GetCommonProperties(), &first.properties);
    CumulativeAnalyticsService none({});
    EXPECT_TRUE(none.GetCommonProperties().empty());
    EXPECT_NO_THROW(none.CreateEvent("nobody"));
}

TEST(DummyAnalyticsService, KeepsPropertiesAndLogsEachEventAtDebug) {
    engine::Log log;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    log.AddSink(sink);
    DummyAnalyticsService service(log);
    // The second value replaces the first under the same key. Neither call logs anything, so the
    // single record checked below comes from CreateEvent.
    service.SetCommonProperty("session_id", "s1");
    service.SetCommonProperty("session_id", "s2");
    service.CreateEvent("level_up",
                        AnalyticsParameters{{"count", 2}, {"nested", AnalyticsParameters{{"k", "v"}}}});

    EXPECT_EQ(service.GetCommonProperties(), (AnalyticsParameters{{"session_id", "s2"}}));
    ASSERT_EQ(sink->records().size(), 1u);
    EXPECT_EQ(sink->records()[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(sink->records()[0].source, DummyAnalyticsService::DummyLogTag);
    // Each level of nesting adds one tab: count has one, k inside nested has two. Names() below
    // depends on the message starting with EventName= and a line break after the name.
    EXPECT_EQ(
        sink->records()[0].message,
        "EventName=level_up\nCommonProperties={\n\tsession_id=s2\n}\nParameters={\n\tcount=2\n\tnested={\n"
        "\t\tk=v\n\t}\n}\n");
    service.ClearCommonProperties();
    EXPECT_TRUE(service.GetCommonProperties().empty());
}

class AnalyticsControllersTest : public ::testing::Test, protected test::AppInfoFixture {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Other parts of the runtime log to the same sink, so records are picked by source.
        // EventName= is 10 characters long: with level_up the line break is at 18, and 18 - 10 = 8
        // characters are taken.
        for (const auto& record : logSink->records())
            if (record.source == DummyAnalyticsService::DummyLogTag)
                names.push_back(record.message.substr(10, record.message.find('\n') - 10));
        return names;
    }
};

TEST_F(AnalyticsControllersTest, AFreshInstallSendsInstallAndSessionEventsWithTheCommonProperties) {
    AppInfoService& info = Start();
    Common::ABTestSelector selector(store, random, runtime.log());
    DummyAnalyticsService analytics(runtime.log());
    // There is no Initialize call for this controller here; constructing it with the service is
    // enough for the four common properties checked at the end.
    UserAnalyticsCommonPropertiesController properties(analytics, info, selector);
    SessionEventsController sessions(analytics, info);
    AppEventsController appEvents(analytics, info);
    // The order of these two calls decides the order of the names: three session events first,
    // then the install event.
    sessions.Initialize();
    appEvents.Initialize();

    EXPECT_EQ(Names(), (std::vector<std::string>{"session_start_ok", "first_daily_session",
                                                 "first_weekly_session", "app_installed_ok"}));
    EXPECT_EQ(analytics.GetCommonProperties(), (AnalyticsParameters{{"session_id", info.SessionGuid()},
                                                                    {"install_date", "2024-03-05"},
                                                                    {"install_version", "0.1.0"},
                                                                    {"ab_test_group", "Default"}}));
}

TEST_F(AnalyticsControllersTest, AnUpdateSendsBothVersionsAndASameDayStartNoFirsts) {
    // The first start leaves its version and day behind in the fixture, so the second one on the
    // same fixture counts as an update on the same day. That is why the daily and weekly events
    // are absent.
    Start("0.1.0");
    AppInfoService& info = Start("0.2.0");
    DummyAnalyticsService analytics(runtime.log());
    SessionEventsController sessions(analytics, info);
    AppEventsController appEvents(analytics, info);
    sessions.Initialize();
    appEvents.Initialize();
    EXPECT_EQ(Names(), (std::vector<std::string>{"session_start_ok", "app_updated_ok"}));
    // The line break and tab in the text also pin the order of the two parameters: the old version
    // directly before the new one.
    EXPECT_TRUE(logSink->Contains("prev_app_version=0.1.0\n\tnew_app_version=0.2.0"));
}

} // namespace
} // namespace Ostrel
