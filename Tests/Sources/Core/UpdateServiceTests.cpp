/*
 * Runs UpdateService against listeners that write each call into one shared list of strings, so a
 * test can compare order, number and argument of the calls at once. Add registers a listener for
 * one kind of update and returns a handle, and the Invoke call of that kind then walks its
 * listeners. A registration ends through Remove, through its handle's Disconnect, or when the
 * handle is destroyed. Several tests make such changes from inside a callback, where the pass
 * under way must stay valid. The trace is declared before the listeners, which hold a reference to
 * it.
 */
#include "Sources/Core/UpdateLoops/UpdateService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

// One object implements all five interfaces, so the static_cast at each Add or Remove decides
// which kind of registration is meant.
struct RecordingListener : IInputUpdateListener,
                           ISimulationStepListener,
                           ILateSimulationStepListener,
                           IUpdateListener,
                           ILateUpdateListener {
    RecordingListener(std::string listenerName, std::vector<std::string>& sharedTrace)
        : name(std::move(listenerName))
        , trace(sharedTrace) {}

    // std::to_string writes a float with six decimals, so 0.5f from listener b reads
    // "b:update:0.500000". The expected strings depend on that format.
    void Record(const char* kind, float dt) { trace.push_back(name + ":" + kind + ":" + std::to_string(dt)); }
    void OnInputUpdate(float dt) override {
        Record("input", dt);
        // Only the input callback runs the hook, and only after recording, so the call is in the
        // trace even when the hook throws.
        if (onCall)
            onCall();
    }
    void OnSimulationStep(float dt) override { Record("sim", dt); }
    void OnLateSimulationStep(float dt) override { Record("lateSim", dt); }
    void OnUpdate(float dt) override { Record("update", dt); }
    void OnLateUpdate(float dt) override { Record("late", dt); }

    std::string name;
    // Not owned: the vector has to outlive the listener.
    std::vector<std::string>& trace;
    std::function<void()> onCall;
};

TEST(UpdateService, EachKindCallsItsListenersInTheOrderAdded) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace), b("b", trace);
    UpdateService service;
    // b goes in before a, so the expected order can come only from the order of adding, not from
    // names or declaration. The handles are kept in variables because a handle that is destroyed
    // takes its registration with it.
    const auto first = service.Add(static_cast<IUpdateListener*>(&b));
    const auto second = service.Add(static_cast<IUpdateListener*>(&a));
    const auto third = service.Add(static_cast<ILateUpdateListener*>(&a));

    service.InvokeUpdate(0.5f);
    service.InvokeLateUpdate(0.25f);
    // Both objects implement these three interfaces too, but were never added for them, so these
    // calls must leave the trace as it is.
    service.InvokeInputUpdate(1.0f);
    service.InvokeSimulationStepUpdate(1.0f);
    service.InvokeLateSimulationStepUpdate(1.0f);

    EXPECT_EQ(trace, (std::vector<std::string>{"b:update:0.500000", "a:update:0.500000", "a:late:0.250000"}));
}

TEST(UpdateService, ListenerAddedTwiceIsCalledTwiceAndOneRemoveLeavesOne) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace);
    UpdateService service;
    // The same pointer twice makes two registrations; duplicates are not merged.
    const auto first = service.Add(static_cast<ISimulationStepListener*>(&a));
    const auto second = service.Add(static_cast<ISimulationStepListener*>(&a));

    service.InvokeSimulationStepUpdate(0.02f);
    EXPECT_EQ(trace.size(), 2u);

    // Removing by pointer takes one registration, not all that match, so the calls per pass drop
    // from 2 to 1.
    service.Remove(static_cast<ISimulationStepListener*>(&a));
    trace.clear();
    service.InvokeSimulationStepUpdate(0.02f);
    EXPECT_EQ(trace.size(), 1u);

    service.Remove(static_cast<ISimulationStepListener*>(&a));
    service.Remove(static_cast<ISimulationStepListener*>(&a)); // absent: nothing happens
    trace.clear();
    service.InvokeSimulationStepUpdate(0.02f);
    EXPECT_TRUE(trace.empty());
}

TEST(UpdateService, ListenerRemovedDuringInvocationIsNotCalledLaterInThatPass) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace), b("b", trace);
    UpdateService service;
    const auto first = service.Add(static_cast<IInputUpdateListener*>(&a));
    const auto second = service.Add(static_cast<IInputUpdateListener*>(&b));
    // The hook runs during a's call, before b's turn comes, so the running pass has to notice that
    // b has gone.
    a.onCall = [&] { service.Remove(static_cast<IInputUpdateListener*>(&b)); };

    service.InvokeInputUpdate(1.0f);

    EXPECT_EQ(trace, (std::vector<std::string>{"a:input:1.000000"}));
    // Only a is left. The second handle still exists here, though its registration has already
    // been removed.
    EXPECT_EQ(service.InputUpdateCount(), 1u);
}

TEST(UpdateService, ListenerAddedDuringInvocationIsFirstCalledInTheNextOne) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace), b("b", trace);
    UpdateService service;
    // Lives outside the lambda because a handle kept inside it would end b's registration as soon
    // as the callback returned.
    engine::ScopedConnection added;
    const auto first = service.Add(static_cast<IInputUpdateListener*>(&a));
    a.onCall = [&] {
        added = service.Add(static_cast<IInputUpdateListener*>(&b));
        a.onCall = nullptr;
    };

    // b is registered during this pass but must wait: the trace holds a alone, and b first appears
    // with the 2.0 of the next pass.
    service.InvokeInputUpdate(1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:input:1.000000"}));

    trace.clear();
    service.InvokeInputUpdate(2.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:input:2.000000", "b:input:2.000000"}));
}

TEST(UpdateService, ListenerRemovingItselfThenThrowingLeavesTheListConsistent) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace), b("b", trace);
    UpdateService service;
    const auto first = service.Add(static_cast<IInputUpdateListener*>(&a));
    const auto second = service.Add(static_cast<IInputUpdateListener*>(&b));
    a.onCall = [&] {
        // The removal comes before the throw, so the pass is left by an exception while a change
        // to its own list is still fresh.
        service.Remove(static_cast<IInputUpdateListener*>(&a));
        throw std::runtime_error("listener failed");
    };

    // The listener's exception reaches whoever invoked the update.
    EXPECT_THROW(service.InvokeInputUpdate(1.0f), std::runtime_error);
    trace.clear();
    // A normal pass after the failed one shows that the removal held and the service still works:
    // b is called, a is not.
    service.InvokeInputUpdate(1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"b:input:1.000000"}));
}

// A listener that holds its registration handles, as views do: when it goes,
// its registrations go with it.
struct SubscribedListener : RecordingListener {
    SubscribedListener(std::string listenerName, std::vector<std::string>& sharedTrace,
                       UpdateService& service)
        : RecordingListener(std::move(listenerName), sharedTrace) {
        // The base part is complete by now, so this can be registered from the constructor.
        registrations.push_back(service.Add(static_cast<IInputUpdateListener*>(this)));
        registrations.push_back(service.Add(static_cast<ISimulationStepListener*>(this)));
        registrations.push_back(service.Add(static_cast<ILateSimulationStepListener*>(this)));
        registrations.push_back(service.Add(static_cast<IUpdateListener*>(this)));
        registrations.push_back(service.Add(static_cast<ILateUpdateListener*>(this)));
    }
    // As a member of the derived struct it is destroyed before the base's name and trace, so the
    // registrations end while the recording part is still whole.
    std::vector<engine::ScopedConnection> registrations;
};

// The order of these calls is the order the expected trace is written in.
void InvokeAll(UpdateService& service) {
    service.InvokeInputUpdate(1.0f);
    service.InvokeSimulationStepUpdate(1.0f);
    service.InvokeLateSimulationStepUpdate(1.0f);
    service.InvokeUpdate(1.0f);
    service.InvokeLateUpdate(1.0f);
}

TEST(UpdateService, ADestroyedListenerIsNeverCalledAgain) {
    std::vector<std::string> trace;
    UpdateService service;
    auto gone = std::make_unique<SubscribedListener>("gone", trace, service);
    SubscribedListener kept("kept", trace, service);
    ASSERT_EQ(service.UpdateCount(), 2u);

    // Destroying the object ends its five registrations. Two counts are checked directly, and the
    // full trace covers all five kinds.
    gone.reset();
    EXPECT_EQ(service.InputUpdateCount(), 1u);
    EXPECT_EQ(service.LateUpdateCount(), 1u);
    InvokeAll(service);

    EXPECT_EQ(trace,
              (std::vector<std::string>{"kept:input:1.000000", "kept:sim:1.000000", "kept:lateSim:1.000000",
                                        "kept:update:1.000000", "kept:late:1.000000"}));
}

TEST(UpdateService, AListenerDestroyedFromInsideACallbackIsNotCalledLaterInThatPass) {
    std::vector<std::string> trace;
    UpdateService service;
    SubscribedListener first("first", trace, service);
    auto second = std::make_unique<SubscribedListener>("second", trace, service);
    // second is freed while the pass that would reach it next is still running; calling it then
    // would use a dead object.
    first.onCall = [&] { second.reset(); };

    service.InvokeInputUpdate(1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"first:input:1.000000"}));
    EXPECT_EQ(service.InputUpdateCount(), 1u);
}

TEST(UpdateService, HandlesOutlivingTheServiceDoNothing) {
    std::vector<std::string> trace;
    auto service = std::make_unique<UpdateService>();
    SubscribedListener listener("a", trace, *service);
    service.reset();
    // The handles must learn that their service has gone, since the listener still holds all five
    // of them.
    for (engine::ScopedConnection& registration : listener.registrations)
        EXPECT_FALSE(registration.IsConnected());
    listener.registrations.clear(); // unregistering from a service that is gone
    EXPECT_TRUE(trace.empty());
}

TEST(UpdateService, EachHandleOwnsItsOwnRegistrationOfATwiceAddedListener) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace);
    UpdateService service;
    auto first = service.Add(static_cast<IUpdateListener*>(&a));
    auto second = service.Add(static_cast<IUpdateListener*>(&a));

    // Remove takes the first registration; its handle then owns nothing.
    service.Remove(static_cast<IUpdateListener*>(&a));
    EXPECT_FALSE(first.IsConnected());
    // Both registrations have the same pointer, so a handle that removed by pointer would wrongly
    // take the second one here.
    first.Disconnect();
    EXPECT_EQ(service.UpdateCount(), 1u) << "the second registration stays";
    service.InvokeUpdate(1.0f);
    EXPECT_EQ(trace.size(), 1u);

    second.Disconnect();
    EXPECT_EQ(service.UpdateCount(), 0u);
    trace.clear();
    service.InvokeUpdate(1.0f);
    EXPECT_TRUE(trace.empty());
}

TEST(UpdateService, ANullListenerIsNotRegistered) {
    UpdateService service;
    // Null gives a handle that is not connected and adds no entry, so a later pass has no null
    // pointer to call.
    const auto none = service.Add(static_cast<IUpdateListener*>(nullptr));
    EXPECT_FALSE(none.IsConnected());
    EXPECT_EQ(service.UpdateCount(), 0u);
    EXPECT_NO_THROW(service.InvokeUpdate(1.0f));
}

} // namespace
} // namespace Ostrel
