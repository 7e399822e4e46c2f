/*
 * Checks which listeners the event systems call, with which values and in what order. A test
 * registers Recorder objects through listener components, changes Value or Other, and calls Run,
 * which executes the systems once and returns the log of calls. Self registrations sit on the
 * changed entity and hear only that one, while Any registrations sit on some entity and hear all
 * of them. Changes are collected between runs, so a delivery shows the state at the run and not
 * each step. Later tests change entities or registrations, or throw, in the middle of a delivery.
 */
#include "Engine/Core/Log.h"
#include "Tests/Engine/EcsEvents/TestEventContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace events_test {
namespace {

using Calls = std::vector<std::string>;

// The number follows the order of creation, so a listener entity made first is e0 and moves the
// entity under test to e1.
std::string Name(const TestEntity* entity) {
    return "e" + std::to_string(entity->creationIndex());
}

// Hears every event of the test context, writes "tag:Event(entity[,value])"
// into a shared log and runs an optional action during the call.
struct Recorder : IAnyValueListener,
                  IAnyValueRemovedListener,
                  IValueListener,
                  IValueRemovedListener,
                  IAnyOtherListener {
    // The log is borrowed, so several recorders can share it and the order of calls between them
    // is kept.
    Recorder(Calls& log, std::string name)
        : calls(&log)
        , tag(std::move(name)) {}

    void OnAnyValue(TestEntity* e, int v) override {
        Note("AnyValue(" + Name(e) + "," + std::to_string(v) + ")");
    }
    void OnAnyValueRemoved(TestEntity* e) override { Note("AnyValueRemoved(" + Name(e) + ")"); }
    void OnValue(TestEntity* e, int v) override { Note("Value(" + Name(e) + "," + std::to_string(v) + ")"); }
    void OnValueRemoved(TestEntity* e) override { Note("ValueRemoved(" + Name(e) + ")"); }
    void OnAnyOther(TestEntity* e, int v) override {
        Note("AnyOther(" + Name(e) + "," + std::to_string(v) + ")");
    }

    void Note(const std::string& call) {
        // Written before the action runs, so the call is logged even if the action throws, and
        // calls caused by the action come after it.
        calls->push_back(tag + ":" + call);
        if (action) {
            action();
        }
    }

    Calls* calls;
    std::string tag;
    // Empty by default. Once set it runs on each call, so actions that change entities are wrapped
    // in Once.
    std::function<void()> action;
};

// Runs the action on the first call only.
std::function<void()> Once(std::function<void()> action) {
    // The flag lives inside the returned function object and survives from call to call; mutable
    // is what allows it to change.
    return [action = std::move(action), done = false]() mutable {
        if (!done) {
            // Set before the call, so the action is not repeated if it throws or leads back here.
            done = true;
            action();
        }
    };
}

class EventSystemTest : public ::testing::Test {
protected:
    // Declared before systems_, so the systems are destroyed before the context they were built
    // with.
    TestContext context_;
    ecs::Systems systems_;
    Calls calls_;

    // The five event systems in the order given.
    void AddAll() {
        // The expected logs depend on this order: Self before Any, added before removed, and Other
        // last.
        systems_.Add(std::make_unique<ValueEventSystem>(context_));
        systems_.Add(std::make_unique<AnyValueEventSystem>(context_));
        systems_.Add(std::make_unique<ValueRemovedEventSystem>(context_));
        systems_.Add(std::make_unique<AnyValueRemovedEventSystem>(context_));
        systems_.Add(std::make_unique<AnyOtherEventSystem>(context_));
    }

    Calls Run() {
        // Makes the result hold the calls of this pass only. It is returned as a copy, so a later
        // Run does not alter it.
        calls_.clear();
        systems_.Execute();
        return calls_;
    }

    // A new entity carrying only the Any registrations of the listener.
    TestEntity& AnyListenerEntity(Recorder& listener) {
        TestEntity& holder = *context_.CreateEntity();
        Listen<AnyValueListenerComponent, IAnyValueListener>(holder, AnyValueListener, listener);
        Listen<AnyValueRemovedListenerComponent, IAnyValueRemovedListener>(holder, AnyValueRemovedListener,
                                                                           listener);
        Listen<AnyOtherListenerComponent, IAnyOtherListener>(holder, AnyOtherListener, listener);
        return holder;
    }
    // An entity with a Value listener record holding first, then second.
    TestEntity& TwoValueListeners(Recorder& first, Recorder& second) {
        TestEntity& entity = *context_.CreateEntity();
        Listen<ValueListenerComponent, IValueListener>(entity, ValueListener, first);
        Listen<ValueListenerComponent, IValueListener>(entity, ValueListener, second);
        return entity;
    }
    // A new entity whose Value changes the listener hears both through its
    // own Any listener entity and through Self registrations on the entity.
    TestEntity& HeardEverywhere(Recorder& listener) {
        // The listener entity is created first, so in a fresh context it is e0 and the returned
        // entity is e1.
        AnyListenerEntity(listener);
        TestEntity& entity = *context_.CreateEntity();
        SelfListen(entity, listener);
        return entity;
    }
    void SelfListen(TestEntity& entity, Recorder& listener) {
        Listen<ValueListenerComponent, IValueListener>(entity, ValueListener, listener);
        Listen<ValueRemovedListenerComponent, IValueRemovedListener>(entity, ValueRemovedListener, listener);
    }
};

TEST_F(EventSystemTest, ReplaceCountsAsAddedAndIsDeliveredOncePerEntityWithTheLastValue) {
    AddAll();
    Recorder a(calls_, "a");
    TestEntity& e = HeardEverywhere(a);
    Set(e, Value, 1);
    Set(e, Value, 2);
    Set(e, Value, 3);
    // Three changes give one call per registration, with the last value. Self comes before Any
    // because of the order in AddAll.
    EXPECT_EQ(Run(), (Calls{"a:Value(e1,3)", "a:AnyValue(e1,3)"}));
    Set(e, Value, 3); // equal values: still a change
    EXPECT_EQ(Run(), (Calls{"a:Value(e1,3)", "a:AnyValue(e1,3)"}));
    // The previous run emptied the collectors, so without a new change there is nothing to
    // deliver.
    EXPECT_EQ(Run(), Calls{});
}

TEST_F(EventSystemTest, AddThenRemoveBeforeARunGivesOnlyTheRemovedEvents) {
    AddAll();
    Recorder a(calls_, "a");
    TestEntity& e = HeardEverywhere(a);
    Set(e, Value, 1);
    e.RemoveComponent(Value);
    // The added systems collected the entity too, but Value is gone by the time of the run, so
    // they filter it out.
    EXPECT_EQ(Run(), (Calls{"a:ValueRemoved(e1)", "a:AnyValueRemoved(e1)"}));

    Set(e, Value, 1);
    e.RemoveComponent(Value);
    Set(e, Value, 7);
    // The reverse case: the removed systems collected the entity, but Value is back at the run, so
    // only the added events are delivered.
    EXPECT_EQ(Run(), (Calls{"a:Value(e1,7)", "a:AnyValue(e1,7)"}));
}

TEST_F(EventSystemTest, DestroyGivesAnyRemovedWithTheEmptiedEntityButNoSelfRemoved) {
    AddAll();
    Recorder a(calls_, "a");
    TestEntity& e = HeardEverywhere(a);
    Set(e, Value, 1);
    Run();
    // Leaves an added event pending, which the destroy below must cancel.
    Set(e, Value, 2);
    // Tells a call that never happened, -1, from an entity that arrived without components, 0.
    int componentsAtDelivery = -1;
    a.action = [&] { componentsAtDelivery = static_cast<int>(e.GetComponentIndices().size()); };
    e.Destroy();
    // Destroying the entity also took its own listener components, so no Self call is left to
    // make. The Any registration is on another entity and still hears it.
    EXPECT_EQ(Run(), (Calls{"a:AnyValueRemoved(e1)"}));
    EXPECT_EQ(componentsAtDelivery, 0);
    // The systems held the entity for the delivery and have released it, so nobody keeps it any
    // longer.
    EXPECT_EQ(e.retainCount(), 0);
}

TEST_F(EventSystemTest, RegistrationReplaysNothingAndLateRegistrationHearsPendingChanges) {
    AddAll();
    Recorder a(calls_, "a");
    TestEntity& e = *context_.CreateEntity();
    Set(e, Value, 1);
    Run();
    // Value 1 was delivered before this registration, and registering does not repeat it.
    SelfListen(e, a);
    EXPECT_EQ(Run(), Calls{});
    Set(e, Value, 2);
    Recorder b(calls_, "b");
    // Registered after the change but before the run. Listeners are looked up at delivery, so b
    // still hears the 2.
    AnyListenerEntity(b);
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,2)", "b:AnyValue(e0,2)"}));
}

TEST_F(EventSystemTest, DoubleRegistrationIsCalledTwiceAndOneRemoveTakesOneAway) {
    AddAll();
    Recorder a(calls_, "a");
    // The same recorder fills both places, as registering does not check for duplicates.
    TestEntity& e = TwoValueListeners(a, a);
    Set(e, Value, 1);
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,1)", "a:Value(e0,1)"}));
    Unlisten<ValueListenerComponent, IValueListener>(e, ValueListener, a);
    Set(e, Value, 2);
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,2)"}));
}

TEST_F(EventSystemTest, AnyListenerOnTwoEntitiesIsCalledOncePerEntity) {
    AddAll();
    Recorder a(calls_, "a");
    AnyListenerEntity(a);
    AnyListenerEntity(a);
    TestEntity& e = *context_.CreateEntity();
    Set(e, Other, 5);
    // The listener entities are e0 and e1. Each has its own registration, so the one change on e2
    // gives two calls.
    EXPECT_EQ(Run(), (Calls{"a:AnyOther(e2,5)", "a:AnyOther(e2,5)"}));
}

TEST_F(EventSystemTest, AChangeMadeByAListenerIsHeardInThisRunByLaterSystemsOnly) {
    AddAll(); // Value, AnyValue, ValueRemoved, AnyValueRemoved, AnyOther
    Recorder a(calls_, "a");
    AnyListenerEntity(a);
    TestEntity& e = *context_.CreateEntity();
    TestEntity& f = *context_.CreateEntity();
    Set(e, Value, 1);
    // Once is needed: the changes to f lead to further calls of a, which would otherwise change f
    // again in each pass.
    a.action = Once([&] {
        Set(f, Other, 9); // AnyOther runs later: this run
        Set(f, Value, 4); // AnyValue is the running system: next run
    });
    EXPECT_EQ(Run(), (Calls{"a:AnyValue(e1,1)", "a:AnyOther(e2,9)"}));
    EXPECT_EQ(Run(), (Calls{"a:AnyValue(e2,4)"}));
}

TEST_F(EventSystemTest, ADestroyedListenerThatNeverUnregisteredIsNotCalled) {
    AddAll();
    Recorder a(calls_, "a");
    auto gone = std::make_unique<Recorder>(calls_, "gone");
    TestEntity& e = *context_.CreateEntity();
    SelfListen(e, *gone);
    SelfListen(e, a);
    AnyListenerEntity(*gone);
    // The recorder goes without unregistering, and its Self and Any registrations stay on their
    // entities. Both must notice that their listener is gone and be passed over.
    gone.reset();
    Set(e, Value, 1);
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,1)"}));
}

TEST_F(EventSystemTest, RemovingByIdentityDoesNotMistakeANewListenerAtTheSameAddress) {
    TestEntity& e = *context_.CreateEntity();
    // Building both recorders in this storage gives them the same address for certain, which two
    // heap allocations would not.
    alignas(Recorder) unsigned char storage[sizeof(Recorder)];
    auto* old = new (storage) Recorder(calls_, "old");
    Listen<ValueListenerComponent, IValueListener>(e, ValueListener, *old);
    // Ends the first recorder without unregistering it, so its entry stays in the list as an
    // expired one.
    old->~Recorder();
    auto* reborn = new (storage) Recorder(calls_, "new");
    Listen<ValueListenerComponent, IValueListener>(e, ValueListener, *reborn);
    // Going by address alone, this could take the expired entry, which comes first. It must take
    // the entry of the recorder that is alive.
    Unlisten<ValueListenerComponent, IValueListener>(e, ValueListener, *reborn);
    const auto& list = *e.Get<ValueListenerComponent>(ValueListener).value;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), nullptr); // what is left is the expired registration
    // An object made with placement new is not destroyed on its own, so the destructor is called
    // by hand before the storage goes away.
    reborn->~Recorder();
}

TEST_F(EventSystemTest, ValuesAreReadAtEachListenersTurn) {
    AddAll();
    Recorder a(calls_, "a");
    Recorder b(calls_, "b");
    TestEntity& e = TwoValueListeners(a, b);
    Set(e, Value, 1);
    // a's replace sends the displaced record back to the pool and b's turn
    // comes after that record was reused by another entity.
    TestEntity& other = *context_.CreateEntity();
    a.action = Once([&] {
        Set(e, Value, 2);
        Set(other, Value, 99);
    });
    // b gets 2, read from the entity at its own turn: not the 1 that started the delivery, nor the
    // 99 now held by another entity.
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,1)", "b:Value(e0,2)"}));
}

TEST_F(EventSystemTest, AnEarlierListenerMayRemoveTheComponentOrRecordOfALaterEntity) {
    AddAll();
    Recorder a(calls_, "a");
    TestEntity& e = *context_.CreateEntity();
    TestEntity& f = *context_.CreateEntity();
    TestEntity& g = *context_.CreateEntity();
    SelfListen(e, a);
    SelfListen(f, a);
    SelfListen(g, a);
    Set(e, Value, 1);
    Set(f, Value, 2);
    Set(g, Value, 3);
    // Runs during the call for e, when f and g are already part of the batch. The delivery
    // therefore has to look at the component and the listener record again when each entity's turn
    // comes.
    a.action = Once([&] {
        f.RemoveComponent(Value);
        Unlisten<ValueListenerComponent, IValueListener>(g, ValueListener, a);
    });
    // f lost Value, g lost its record: neither Added call is made. f's removal
    // is heard by the Removed system, which runs later in the same pass.
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,1)", "a:ValueRemoved(e1)"}));
}

TEST_F(EventSystemTest, RemovingTheComponentDuringItsDeliveryStopsTheRemainingCalls) {
    AddAll();
    Recorder a(calls_, "a");
    Recorder b(calls_, "b");
    TestEntity& e = TwoValueListeners(a, b);
    Set(e, Value, 1);
    // b is still due at this point, but there is no value left to give it. Neither recorder
    // registered for removals, so nothing else is logged.
    a.action = Once([&] { e.RemoveComponent(Value); });
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,1)"}));
}

TEST_F(EventSystemTest, AnyDeliverySnapshotsListenerEntitiesPerDeliveredEntity) {
    systems_.Add(std::make_unique<AnyOtherEventSystem>(context_));
    Recorder a(calls_, "a");
    Recorder b(calls_, "b");
    Recorder c(calls_, "c");
    Recorder late(calls_, "late");
    // The listener entities take e0 to e2, so the two changed entities appear in the log as e3 and
    // e4.
    TestEntity& holderA = AnyListenerEntity(a);
    TestEntity& holderB = AnyListenerEntity(b);
    TestEntity& holderC = AnyListenerEntity(c);
    TestEntity& e = *context_.CreateEntity();
    TestEntity& f = *context_.CreateEntity();
    Set(e, Other, 1);
    Set(f, Other, 2);
    a.action = Once([&] {
        holderB.Destroy(); // destroyed in the snapshot: skipped
        Listen<AnyOtherListenerComponent, IAnyOtherListener>(holderC, AnyOtherListener,
                                                             late); // not had its turn yet: called now
        AnyListenerEntity(b); // created now: in the next entity's snapshot
    });
    (void)holderA;
    // For e3, b is missing: its first entity was destroyed and its second did not exist when the
    // snapshot was taken. For e4 the new entity is included and comes last.
    EXPECT_EQ(Run(), (Calls{"a:AnyOther(e3,1)", "c:AnyOther(e3,1)", "late:AnyOther(e3,1)", "a:AnyOther(e4,2)",
                            "c:AnyOther(e4,2)", "late:AnyOther(e4,2)", "b:AnyOther(e4,2)"}));
}

TEST_F(EventSystemTest, ListenersChangingRegistrationsDuringACallDoNotDisturbTheDelivery) {
    AddAll();
    Recorder a(calls_, "a");
    Recorder b(calls_, "b");
    Recorder added(calls_, "added");
    // Both registrations share one record, whose list is copied when its turn comes. A change to
    // that list during the delivery therefore shows only in the next pass, unlike a change to the
    // record of an entity still waiting for its turn.
    TestEntity& e = TwoValueListeners(a, b);
    Set(e, Value, 1);
    a.action = Once([&] {
        Unlisten<ValueListenerComponent, IValueListener>(e, ValueListener, b);   // still called from the copy
        Listen<ValueListenerComponent, IValueListener>(e, ValueListener, added); // first called next time
    });
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,1)", "b:Value(e0,1)"}));
    Set(e, Value, 2);
    EXPECT_EQ(Run(), (Calls{"a:Value(e0,2)", "added:Value(e0,2)"}));
}

TEST_F(EventSystemTest, AThrowingListenerIsLoggedTheRunEndsAndItsEntitiesAreReleased) {
    auto system = std::make_unique<ValueEventSystem>(context_);
    engine::Log log;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    log.AddSink(sink);
    system->SetLog(&log);
    // Taken before the move, which leaves system empty. The cast matters because a plain void
    // pointer is not adjusted between base classes, and the holds are registered under the
    // ReactiveSystem address.
    const void* owner = static_cast<ecs::ReactiveSystem<TestEntity>*>(system.get());
    systems_.Add(std::move(system));
    Recorder a(calls_, "a");
    Recorder b(calls_, "b");
    TestEntity& e = *context_.CreateEntity();
    TestEntity& f = *context_.CreateEntity();
    SelfListen(e, a);
    SelfListen(e, b);
    SelfListen(f, b);
    Set(e, Value, 1);
    Set(f, Value, 2);
    a.action = [] { throw std::runtime_error("view is broken"); };
    // The exception is caught and logged inside the system. The rest of the batch is given up: b
    // is called neither for e nor for f.
    EXPECT_NO_THROW(Run());
    EXPECT_EQ(calls_, (Calls{"a:Value(e0,1)"}));
    EXPECT_TRUE(sink->ContainsFrom("ValueEventSystem", "view is broken"));
    // A run that ends early must still release the whole batch, including f, whose turn never
    // came.
    EXPECT_FALSE(e.IsOwner(owner));
    EXPECT_FALSE(f.IsOwner(owner));
    a.action = nullptr;
    // The abandoned change of f is not retried, but a new one is delivered as usual.
    Set(f, Value, 3);
    EXPECT_EQ(Run(), (Calls{"b:Value(e1,3)"}));
}

TEST_F(EventSystemTest, AnEventWithoutListenersCollectsFiltersAndCallsNobody) {
    AddAll();
    TestEntity& e = *context_.CreateEntity();
    Set(e, Value, 1);
    Set(e, Other, 1);
    e.Destroy();
    EXPECT_EQ(Run(), Calls{});
    // The systems collected the entity although nobody listens. The run has to release it all the
    // same, or the destroyed entity would still count as retained.
    EXPECT_EQ(context_.retainedEntitiesCount(), 0u);
}

TEST_F(EventSystemTest, SwitchedOffSystemsDropPendingChangesAndHearNothingOfAReset) {
    AddAll();
    Recorder a(calls_, "a");
    TestEntity& e = *context_.CreateEntity();
    Set(e, Value, 1);
    AnyListenerEntity(a);
    // Must come before the reset: it drops the pending change and the holds on e, and keeps the
    // systems from collecting the removals that the reset causes.
    systems_.DeactivateReactiveSystems();
    context_.Reset();
    systems_.ActivateReactiveSystems();
    EXPECT_EQ(Run(), Calls{});
    // The reset took the first listener entity with it, so a has to be registered again.
    AnyListenerEntity(a);
    TestEntity& g = *context_.CreateEntity();
    Set(g, Value, 5);
    // The name is computed from the entity, so the test does not depend on how a reset affects the
    // numbering.
    EXPECT_EQ(Run(), (Calls{"a:AnyValue(" + Name(&g) + ",5)"}));
}

} // namespace
} // namespace events_test
