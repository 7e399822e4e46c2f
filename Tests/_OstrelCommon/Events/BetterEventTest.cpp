/*
 * Checks an event that calls its listeners in list order and lets them change that list while it
 * is being called. A Recorder writes its name into a log shared through the fixture; a test
 * arranges a few recorders, invokes the event and compares the log, which shows both who ran and
 * in what order. Further tests cover listeners that throw, events with an argument, and
 * subscriptions that end with their owner or outlive the event.
 */
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::Common {
namespace {

// Subscribers that record their calls into one shared log and can change the
// list they are called from.
struct Recorder {
    std::vector<std::string>& log;
    std::string name;
    BetterEvent<>* event = nullptr;
    Recorder* toAdd = nullptr;
    bool removeSelf = false;
    bool fail = false;

    void OnEvent() {
        // Logging comes before the other steps, so a call is on record even when the recorder then
        // removes itself or throws.
        log.push_back(name);
        if (removeSelf) {
            event->Remove({this, &Recorder::OnEvent});
        }
        if (toAdd != nullptr) {
            event->Add({toAdd, &Recorder::OnEvent});
            // Cleared after use, so a recorder adds its successor once however often it is called.
            toAdd = nullptr;
        }
        if (fail) {
            throw std::runtime_error(name + " failed");
        }
    }
    // Builds a new callback on each call. Removing and finding still work because callbacks with
    // the same target and method count as equal. It holds this recorder's address, so the recorder
    // must not move while it is listed.
    BetterEvent<>::Callback callback() { return {this, &Recorder::OnEvent}; }
};

class BetterEventTest : public ::testing::Test {
protected:
    Recorder Make(std::string name) { return Recorder{log_, std::move(name), &event_}; }

    std::vector<std::string> log_;
    BetterEvent<> event_{10};
};

TEST_F(BetterEventTest, EmptyListInvokesNothing) {
    event_.Invoke();
    EXPECT_EQ(event_.ListenersCount(), 0U);
}

TEST_F(BetterEventTest, RunsInTheOrderAddedAndTwiceWhenAddedTwice) {
    Recorder a = Make("A"), b = Make("B");
    event_.Add(a.callback());
    event_.Add(b.callback());
    event_.Add(a.callback());
    event_.Invoke();
    EXPECT_EQ(log_, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(BetterEventTest, RemovingItselfSkipsTheNextOneInThatPass) {
    Recorder a = Make("A"), b = Make("B"), c = Make("C");
    a.removeSelf = true;
    event_.Add(a.callback());
    event_.Add(b.callback());
    event_.Add(c.callback());
    event_.Invoke();
    // Removing A moves B into the first place while the pass goes on to the second, which now
    // holds C. B is missed once and is called again in the next pass.
    EXPECT_EQ(log_, (std::vector<std::string>{"A", "C"}));
    log_.clear();
    event_.Invoke();
    EXPECT_EQ(log_, (std::vector<std::string>{"B", "C"}));
}

TEST_F(BetterEventTest, CallbackAddedDuringInvokeRunsInTheSamePass) {
    Recorder a = Make("A"), b = Make("B"), d = Make("D");
    a.toAdd = &d;
    event_.Add(a.callback());
    event_.Add(b.callback());
    event_.Invoke();
    // D was appended behind B while A ran, and the pass still reaches it, so the end of the list
    // is not fixed when the pass starts.
    EXPECT_EQ(log_, (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(BetterEventTest, ManyAdditionsDuringInvokeGrowTheListSafely) {
    // Growing past the initial capacity while a callback runs must not
    // disturb the running call (checked by the sanitizer build).
    std::vector<std::unique_ptr<Recorder>> chain;
    // The recorders are held by pointer so that their addresses stay fixed, since toAdd and the
    // callbacks refer to them by address.
    chain.reserve(40);
    for (int i = 0; i < 40; ++i) {
        chain.push_back(std::make_unique<Recorder>(Make("R" + std::to_string(i))));
    }
    // Each recorder adds the next one when called, so one Add and one Invoke run all 40. The last
    // has no successor, which ends the chain.
    for (int i = 0; i + 1 < 40; ++i) {
        chain[i]->toAdd = chain[i + 1].get();
    }
    event_.Add(chain[0]->callback());
    event_.Invoke();
    EXPECT_EQ(log_.size(), 40U);
    EXPECT_EQ(log_.back(), "R39");
}

TEST_F(BetterEventTest, RemovingALaterEntryDuringInvokeStopsItInThatPass) {
    // Takes another entry out of the list while it is itself being called; victim is compared by
    // target and method, so a separately built callback will do.
    struct Remover {
        BetterEvent<>& event;
        BetterEvent<>::Callback victim;
        void Run() { event.Remove(victim); }
    };
    Recorder b = Make("B"), c = Make("C");
    Remover remover{event_, b.callback()};
    event_.Add({&remover, &Remover::Run});
    event_.Add(b.callback());
    event_.Add(c.callback());
    event_.Invoke();
    // The remover stands first. Taking B out moves C from the third place to the second, which is
    // the next one visited, so C is not skipped as it would be after a self-removal.
    EXPECT_EQ(log_, (std::vector<std::string>{"C"}));
}

TEST_F(BetterEventTest, AddTwiceRemoveOnceLeavesOne) {
    Recorder a = Make("A");
    event_.Add(a.callback());
    event_.Add(a.callback());
    event_.Remove(a.callback());
    EXPECT_EQ(event_.ListenersCount(), 1U);
    event_.Invoke();
    EXPECT_EQ(log_, (std::vector<std::string>{"A"}));
}

TEST_F(BetterEventTest, RemovingAnAbsentCallbackChangesNothing) {
    Recorder a = Make("A"), other = Make("other");
    event_.Add(a.callback());
    event_.Remove(other.callback());
    EXPECT_EQ(event_.ListenersCount(), 1U);
    EXPECT_FALSE(event_.Contains(other.callback()));
    EXPECT_TRUE(event_.Contains(a.callback()));
}

TEST_F(BetterEventTest, SameMethodOnAnotherTargetIsADifferentCallback) {
    Recorder a = Make("A"), b = Make("B");
    event_.Add(a.callback());
    // Both callbacks name the same method, so the target alone keeps this removal from taking A
    // out.
    event_.Remove(b.callback());
    EXPECT_EQ(event_.ListenersCount(), 1U);
}

TEST_F(BetterEventTest, ThrowingCallbackEndsThePassAndLeavesTheList) {
    Recorder a = Make("A"), b = Make("B"), c = Make("C");
    b.fail = true;
    event_.Add(a.callback());
    event_.Add(b.callback());
    event_.Add(c.callback());
    // The exception reaches the caller of Invoke, so C is not called in this pass. The list itself
    // is not touched and still holds three entries.
    EXPECT_THROW(event_.Invoke(), std::runtime_error);
    EXPECT_EQ(log_, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(event_.ListenersCount(), 3U);
}

TEST_F(BetterEventTest, InvokeEachReportsAThrowAndGoesOn) {
    Recorder a = Make("A"), b = Make("B"), c = Make("C");
    b.fail = true;
    event_.Add(a.callback());
    event_.Add(b.callback());
    event_.Add(c.callback());
    std::vector<std::string> errors;
    // InvokeEach hands over the exception as a pointer and carries on with C; rethrowing it here
    // is the way to read its message.
    event_.InvokeEach([&](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    });
    EXPECT_EQ(log_, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"B failed"}));
}

TEST_F(BetterEventTest, EmptyCallbackIsNotAdded) {
    event_.Add(BetterEvent<>::Callback());
    EXPECT_EQ(event_.ListenersCount(), 0U);
    event_.Invoke();
}

// A free function has no target object to keep state in, so RecordValue reaches its log through
// this pointer, which must be set before the event is invoked.
std::vector<int>* freeFunctionLog = nullptr;
void RecordValue(int value) {
    freeFunctionLog->push_back(value);
}

TEST(BetterEventOfT, PassesTheArgumentToFreeFunctionsAndMethods) {
    struct Sum {
        int total = 0;
        void Add(int value) { total += value; }
    };
    std::vector<int> values;
    freeFunctionLog = &values;
    Sum sum;
    BetterEvent<int> event(10);
    event.Add(&RecordValue);
    event.Add({&sum, &Sum::Add});
    EXPECT_TRUE(event.Contains(&RecordValue));
    event.Invoke(4);
    event.Invoke(5);
    EXPECT_EQ(values, (std::vector<int>{4, 5}));
    EXPECT_EQ(sum.total, 9);
    event.Remove(&RecordValue);
    EXPECT_FALSE(event.Contains(&RecordValue));
    // The pointer refers to a local vector that ends with this test, so it is cleared.
    freeFunctionLog = nullptr;
}

TEST(BetterEventSubscription, RemovesOnDestructionAndOutlivesTheList) {
    struct Counter {
        int calls = 0;
        void Count(bool) { ++calls; }
    };
    Counter counter;
    auto event = std::make_unique<BetterEvent<bool>>(10);
    {
        // The subscription must be kept in a variable: its end at the closing brace removes the
        // listener. The call with true is therefore counted and the later one with false is not.
        auto subscription = event->Subscribe({&counter, &Counter::Count});
        event->Invoke(true);
    }
    event->Invoke(false);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(event->ListenersCount(), 0U);

    auto outliving = event->Subscribe({&counter, &Counter::Count});
    // Here the event goes first and the subscription stays, the reverse of the order above. The
    // subscription must notice this both in Unsubscribe and in its own destructor at the end of
    // the test.
    event.reset();
    outliving.Unsubscribe(); // the list is gone: nothing to do, no crash
}

} // namespace
} // namespace Ostrel::Common
