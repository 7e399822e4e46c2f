#include "Sources/Core/UpdateLoops/UpdateService.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

struct RecordingListener : IInputUpdateListener,
                           ISimulationStepListener,
                           ILateSimulationStepListener,
                           IUpdateListener,
                           ILateUpdateListener {
    RecordingListener(std::string listenerName, std::vector<std::string>& sharedTrace)
        : name(std::move(listenerName))
        , trace(sharedTrace) {}

    void Record(const char* kind, float dt) { trace.push_back(name + ":" + kind + ":" + std::to_string(dt)); }
    void OnInputUpdate(float dt) override {
        Record("input", dt);
        if (onCall)
            onCall();
    }
    void OnSimulationStep(float dt) override { Record("sim", dt); }
    void OnLateSimulationStep(float dt) override { Record("lateSim", dt); }
    void OnUpdate(float dt) override { Record("update", dt); }
    void OnLateUpdate(float dt) override { Record("late", dt); }

    std::string name;
    std::vector<std::string>& trace;
    std::function<void()> onCall;
};

TEST(UpdateService, EachKindCallsItsListenersInTheOrderAdded) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace), b("b", trace);
    UpdateService service;
    service.Add(static_cast<IUpdateListener*>(&b));
    service.Add(static_cast<IUpdateListener*>(&a));
    service.Add(static_cast<ILateUpdateListener*>(&a));

    service.InvokeUpdate(0.5f);
    service.InvokeLateUpdate(0.25f);
    service.InvokeInputUpdate(1.0f);
    service.InvokeSimulationStepUpdate(1.0f);
    service.InvokeLateSimulationStepUpdate(1.0f);

    EXPECT_EQ(trace, (std::vector<std::string>{"b:update:0.500000", "a:update:0.500000", "a:late:0.250000"}));
}

TEST(UpdateService, ListenerAddedTwiceIsCalledTwiceAndOneRemoveLeavesOne) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace);
    UpdateService service;
    service.Add(static_cast<ISimulationStepListener*>(&a));
    service.Add(static_cast<ISimulationStepListener*>(&a));

    service.InvokeSimulationStepUpdate(0.02f);
    EXPECT_EQ(trace.size(), 2u);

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
    service.Add(static_cast<IInputUpdateListener*>(&a));
    service.Add(static_cast<IInputUpdateListener*>(&b));
    a.onCall = [&] { service.Remove(static_cast<IInputUpdateListener*>(&b)); };

    service.InvokeInputUpdate(1.0f);

    EXPECT_EQ(trace, (std::vector<std::string>{"a:input:1.000000"}));
    EXPECT_EQ(service.InputUpdateCount(), 1u);
}

TEST(UpdateService, ListenerAddedDuringInvocationIsFirstCalledInTheNextOne) {
    std::vector<std::string> trace;
    RecordingListener a("a", trace), b("b", trace);
    UpdateService service;
    service.Add(static_cast<IInputUpdateListener*>(&a));
    a.onCall = [&] {
        service.Add(static_cast<IInputUpdateListener*>(&b));
        a.onCall = nullptr;
    };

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
    service.Add(static_cast<IInputUpdateListener*>(&a));
    service.Add(static_cast<IInputUpdateListener*>(&b));
    a.onCall = [&] {
        service.Remove(static_cast<IInputUpdateListener*>(&a));
        throw std::runtime_error("listener failed");
    };

    EXPECT_THROW(service.InvokeInputUpdate(1.0f), std::runtime_error);
    trace.clear();
    service.InvokeInputUpdate(1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"b:input:1.000000"}));
}

} // namespace
} // namespace Ostrel
