/*
 * Tests that the analytics service hands each call to its providers in list order, holds back
 * unusable player data, and logs event parameters but not purchase receipts or signatures. The
 * tracing providers write into one shared list, so a single comparison covers both the content of
 * the calls and their order across providers. A separate recording sink captures what the service
 * logs itself. The last test reaches the service through application events instead of direct
 * calls.
 */
#include "_OstrelCommon/Scripts/Analytics/AnalyticsService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "_OstrelCommon/Scripts/Analytics/AnalyticsApplicationEvents.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/ApplicationEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::Common {
namespace {

// Writes each call it gets into a shared trace, prefixed with its name.
class TracingProvider final : public IAnalyticsProvider {
public:
    // Keeps a reference to the trace, not a copy, so the vector has to outlive the provider.
    TracingProvider(std::string name, std::vector<std::string>& trace, bool throws = false)
        : name_(std::move(name))
        , trace_(trace)
        , throws_(throws) {}

    std::string Id() const override { return name_; }
    void SetGender(const std::string& gender) override { Note("gender " + gender); }
    void SetBirthYear(int age) override { Note("birth " + std::to_string(age)); }
    void LogEvent(const std::string& evt) override { Note(evt); }
    void LogEvent(const std::string& evt, const std::string& key, const std::string& value) override {
        Note(evt + " " + key + "=" + value);
    }
    void LogEvent(const std::string& evt, const std::string& key, float value) override {
        // std::to_string prints a float with six decimals, so 1.5 would appear as 1.500000.
        Note(evt + " " + key + "=" + std::to_string(value));
    }
    void LogEvent(const std::string& evt, const std::string& key, int value) override {
        Note(evt + " " + key + "=" + std::to_string(value));
    }
    void LogEvent(const std::string& evt, const engine::AnalyticsDictionary& parameters) override {
        // Records only the number of parameters. Their names and values are checked through the
        // service's log instead.
        Note(evt + " " + std::to_string(parameters.size()));
    }
    void SetPlayerProperty(const std::string& key, const std::string& value, bool once) override {
        Note("property " + key + "=" + value + (once ? " once" : ""));
    }
    void SetPlayerProperty(const std::string& key, int value, bool) override {
        Note("property " + key + "=" + std::to_string(value));
    }
    void SetPlayerProperty(const std::string& key, float, bool) override {
        Note("property " + key + " float");
    }
    void SetPlayerProperty(const std::string& key, bool value, bool) override {
        Note("property " + key + (value ? " true" : " false"));
    }
    // Keeps the receipt in the trace so that a test can prove providers receive what the log must
    // not show. The other unnamed arguments leave no mark.
    void LogInAppPurchase(const std::string& evt, const std::string&, const std::string& product, double,
                          const std::string&, const std::string& receipt, const std::string&) override {
        Note(evt + " " + product + " " + receipt);
    }
    void OnApplicationFocus(bool focus) override { Note(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool pause) override { Note(pause ? "pause" : "resume"); }

private:
    void Note(const std::string& what) {
        // Recorded before the throw, so a failing call still shows up in the trace.
        trace_.push_back(name_ + ": " + what);
        if (throws_)
            throw std::runtime_error(name_ + " failed");
    }
    std::string name_;
    std::vector<std::string>& trace_;
    bool throws_;
};

class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() { log_.AddSink(sink_); }
    engine::Log log_;
    std::shared_ptr<engine::RecordingLogSink> sink_ = std::make_shared<engine::RecordingLogSink>();
    // Declared before the providers that refer to it, so it is built first and destroyed last.
    std::vector<std::string> trace_;
    TracingProvider first_{"first", trace_};
    TracingProvider second_{"second", trace_};
};

TEST_F(AnalyticsServiceTest, EveryProviderGetsEachCallInListOrder) {
    AnalyticsService service({&first_, &second_}, log_);
    service.LogEvent("level_up");
    service.LogEvent("gold", "count", 5);
    // C++ prefers turning a string literal into a bool over building a std::string. Had that
    // happened on the way, the trace would read "property skin true"; "skin=red once" shows that
    // both the text and the flag came through.
    service.SetPlayerParameter("skin", "red", true);
    service.OnApplicationPause(true);
    // Each call reaches both providers before the next one starts, so four calls give eight
    // entries in pairs.
    EXPECT_EQ(trace_,
              (std::vector<std::string>{"first: level_up", "second: level_up", "first: gold count=5",
                                        "second: gold count=5", "first: property skin=red once",
                                        "second: property skin=red once", "first: pause", "second: pause"}));
}

TEST_F(AnalyticsServiceTest, BirthYearsBefore1900AndEmptyGendersReachNoProvider) {
    AnalyticsService service({&first_, &second_}, log_);
    service.SetBirthYear(1899);
    service.SetGender("");
    EXPECT_TRUE(trace_.empty());
    // 1900 is the first year let through, so the limit itself is included.
    service.SetBirthYear(1900);
    service.SetGender("f");
    EXPECT_EQ(trace_, (std::vector<std::string>{"first: birth 1900", "second: birth 1900", "first: gender f",
                                                "second: gender f"}));
}

TEST_F(AnalyticsServiceTest, WithoutProvidersEveryCallIsAccepted) {
    AnalyticsService service({}, log_);
    // With an empty list there is no trace to compare, so the check is that the calls return
    // without an exception.
    EXPECT_NO_THROW(service.LogEvent("e", engine::AnalyticsDictionary{{"a", 1}}));
    EXPECT_NO_THROW(service.LogInAppPurchase("buy", "t", "p", 1.0, "EUR", "r", "s"));
    EXPECT_NO_THROW(service.OnApplicationFocus(false));
}

TEST_F(AnalyticsServiceTest, AThrowingProviderEndsTheCall) {
    TracingProvider failing("failing", trace_, true);
    // The failing provider stands in the middle to show both sides: the one before it has already
    // received the event, the one after it is not reached, and the exception goes on to the
    // caller. The position in the list therefore decides who misses an event.
    AnalyticsService service({&first_, &failing, &second_}, log_);
    EXPECT_THROW(service.LogEvent("e"), std::runtime_error);
    EXPECT_EQ(trace_, (std::vector<std::string>{"first: e", "failing: e"}));
}

TEST_F(AnalyticsServiceTest, ParametersAreLoggedButReceiptsAndSignaturesNever) {
    AnalyticsService service({&first_}, log_);
    service.LogEvent("shop", engine::AnalyticsDictionary{{"item", "sword"}, {"price", 3}, {"empty", ""}});
    service.LogInAppPurchase("inapp_transaction", "T-1", "gems_100", 1.99, "EUR", "RECEIPT-SECRET",
                             "SIGNATURE-SECRET");
    // Entries are written as key:value in the order they were given, and each ends with a
    // semicolon, the last one too.
    EXPECT_TRUE(sink_->ContainsFrom(AnalyticsService::kLogSource, "shop [item:sword;price:3;empty:;]"));
    EXPECT_TRUE(sink_->ContainsFrom(AnalyticsService::kLogSource, "gems_100"));
    // Asked without a log source, unlike the checks above, so the search is not limited to the
    // service's own records.
    EXPECT_FALSE(sink_->Contains("RECEIPT-SECRET"));
    EXPECT_FALSE(sink_->Contains("SIGNATURE-SECRET"));
    EXPECT_EQ(trace_.back(), "first: inapp_transaction gems_100 RECEIPT-SECRET")
        << "the provider still gets them";
}

TEST_F(AnalyticsServiceTest, TheApplicationEventsComponentRelaysPauseAndFocus) {
    engine::Runtime runtime;
    ApplicationEventManager events(runtime.log());
    AnalyticsService service({&first_}, log_);
    engine::GameObject& object = runtime.CreateGameObject("AnalyticsEvents");
    // Init ties the component to both sides: it listens to the event manager and forwards to the
    // service.
    object.AddComponent<AnalyticsApplicationEvents>().Init(service, events);
    events.OnApplicationFocus(false);
    events.OnApplicationPause(true);
    // Destroying the object must end its subscription. The focus event sent afterwards would
    // otherwise add "first: focus" to the trace.
    runtime.DestroyImmediate(object);
    events.OnApplicationFocus(true);
    EXPECT_EQ(trace_, (std::vector<std::string>{"first: blur", "first: pause"}));
    EXPECT_EQ(EmptyAnalyticsProvider().Id(), "emptyProvider");
}

} // namespace
} // namespace Ostrel::Common
