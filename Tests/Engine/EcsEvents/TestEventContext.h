/*
 * Defines the entity, components, listener interfaces and systems that event tests run against. A
 * test changes components through Set and Mark and registers listeners through Listen. An event
 * system is built with the index of the component it watches and the index of the record holding
 * its listeners, and its Deliver turns a change into one call on one listener. The enum indices
 * tie all of this together, so they must agree with the tables given to the context.
 */
#pragma once

// A small hand-made context with the shapes the event and cleanup templates
// serve: a data component with all four events, a second data component with
// an Any-Added event, a flag and two request components.

#include "Engine/Ecs/Ecs.h"
#include "Engine/EcsEvents/CleanupSystem.h"
#include "Engine/EcsEvents/EventSystem.h"
#include "Engine/EcsEvents/ListenerRecord.h"

#include <string>
#include <typeindex>
#include <vector>

namespace events_test {

class TestEntity : public ecs::Entity {};

// Values are positions in the context's component tables, starting at 0. Total must stay last:
// with nine entries before it, it equals 9, the component count handed to the context. A new
// component needs an entry here and one at the same position in both tables of TestContext.
enum Index : int {
    AnyValueListener,
    AnyValueRemovedListener,
    ValueListener,
    ValueRemovedListener,
    AnyOtherListener,
    Value,
    Other,
    Marker,
    Request,
    Total
};

struct IAnyValueListener : ecs::EventListener {
    virtual void OnAnyValue(TestEntity* entity, int value) = 0;
};
struct IAnyValueRemovedListener : ecs::EventListener {
    virtual void OnAnyValueRemoved(TestEntity* entity) = 0;
};
struct IValueListener : ecs::EventListener {
    virtual void OnValue(TestEntity* entity, int value) = 0;
};
struct IValueRemovedListener : ecs::EventListener {
    virtual void OnValueRemoved(TestEntity* entity) = 0;
};
struct IAnyOtherListener : ecs::EventListener {
    virtual void OnAnyOther(TestEntity* entity, int value) = 0;
};

// One template serves every listener interface, and each interface gives a distinct component
// type, so typeid can tell the records apart.
template <class TListener>
struct ListenerComponent : ecs::IComponent {
    // Points to the list instead of holding it, so a replacement record can carry on with the same
    // listeners.
    ecs::SharedListenerList<TListener> value;
};
using AnyValueListenerComponent = ListenerComponent<IAnyValueListener>;
using AnyValueRemovedListenerComponent = ListenerComponent<IAnyValueRemovedListener>;
using ValueListenerComponent = ListenerComponent<IValueListener>;
using ValueRemovedListenerComponent = ListenerComponent<IValueRemovedListener>;
using AnyOtherListenerComponent = ListenerComponent<IAnyOtherListener>;

struct IntComponent : ecs::IComponent {
    int value = 0;
};
struct MarkerComponent : ecs::IComponent {};

class TestContext : public ecs::Context<TestEntity> {
public:
    // Names and types are listed in Index order. Value, Other and Request share IntComponent, so
    // for these three the index, not the type, says which component is meant.
    TestContext()
        : Context(Total, 0,
                  ecs::ContextInfo{
                      "Test",
                      {"AnyValueListener", "AnyValueRemovedListener", "ValueListener", "ValueRemovedListener",
                       "AnyOtherListener", "Value", "Other", "Marker", "Request"},
                      {typeid(AnyValueListenerComponent), typeid(AnyValueRemovedListenerComponent),
                       typeid(ValueListenerComponent), typeid(ValueRemovedListenerComponent),
                       typeid(AnyOtherListenerComponent), typeid(IntComponent), typeid(IntComponent),
                       typeid(MarkerComponent), typeid(IntComponent)}}) {}
};

inline void Set(TestEntity& entity, Index index, int value) {
    auto* component = entity.CreateComponent<IntComponent>(index);
    // Filled in before the component is handed to the entity, so whatever reacts to the
    // replacement finds the new number. Going through ReplaceComponent, instead of writing into
    // the component already there, makes it a change the context can notice.
    component->value = value;
    entity.ReplaceComponent(index, component);
}
inline int Get(const TestEntity& entity, Index index) {
    return entity.Get<IntComponent>(index).value;
}
inline void Mark(TestEntity& entity) {
    entity.AddComponent(Marker, entity.CreateComponent<MarkerComponent>(Marker));
}

class AnyValueEventSystem final
    : public ecs::EventSystem<TestEntity, AnyValueListenerComponent, IAnyValueListener, ecs::EventTarget::Any,
                              ecs::EventType::Added> {
public:
    explicit AnyValueEventSystem(TestContext& context)
        : EventSystem(context, Value, AnyValueListener, "AnyValueEventSystem") {}

private:
    void Deliver(IAnyValueListener& listener, TestEntity& entity) override {
        // The number is read at delivery, not remembered from the change. If Value is set to 1 and
        // then to 2 before this call, the listener gets 2. The entity must still hold Value here.
        listener.OnAnyValue(&entity, Get(entity, Value));
    }
};

class AnyValueRemovedEventSystem final
    : public ecs::EventSystem<TestEntity, AnyValueRemovedListenerComponent, IAnyValueRemovedListener,
                              ecs::EventTarget::Any, ecs::EventType::Removed> {
public:
    explicit AnyValueRemovedEventSystem(TestContext& context)
        : EventSystem(context, Value, AnyValueRemovedListener, "AnyValueRemovedEventSystem") {}

private:
    // Passes no number, because the component that held it is the one being removed.
    void Deliver(IAnyValueRemovedListener& listener, TestEntity& entity) override {
        listener.OnAnyValueRemoved(&entity);
    }
};

// Watches the same component as AnyValueEventSystem but with a Self target and the ValueListener
// record, so the two kinds of registration stay apart.
class ValueEventSystem final : public ecs::EventSystem<TestEntity, ValueListenerComponent, IValueListener,
                                                       ecs::EventTarget::Self, ecs::EventType::Added> {
public:
    explicit ValueEventSystem(TestContext& context)
        : EventSystem(context, Value, ValueListener, "ValueEventSystem") {}

private:
    void Deliver(IValueListener& listener, TestEntity& entity) override {
        listener.OnValue(&entity, Get(entity, Value));
    }
};

class ValueRemovedEventSystem final
    : public ecs::EventSystem<TestEntity, ValueRemovedListenerComponent, IValueRemovedListener,
                              ecs::EventTarget::Self, ecs::EventType::Removed> {
public:
    explicit ValueRemovedEventSystem(TestContext& context)
        : EventSystem(context, Value, ValueRemovedListener, "ValueRemovedEventSystem") {}

private:
    void Deliver(IValueRemovedListener& listener, TestEntity& entity) override {
        listener.OnValueRemoved(&entity);
    }
};

class AnyOtherEventSystem final
    : public ecs::EventSystem<TestEntity, AnyOtherListenerComponent, IAnyOtherListener, ecs::EventTarget::Any,
                              ecs::EventType::Added> {
public:
    // Watches Other, which has the same component type as Value. A Set on Value therefore must not
    // reach these listeners.
    explicit AnyOtherEventSystem(TestContext& context)
        : EventSystem(context, Other, AnyOtherListener, "AnyOtherEventSystem") {}

private:
    void Deliver(IAnyOtherListener& listener, TestEntity& entity) override {
        listener.OnAnyOther(&entity, Get(entity, Other));
    }
};

// Ties the Request index to the cleanup that destroys whole entities, while RemoveMarkerSystem
// below ties Marker to the one that takes off a single component.
class DestroyRequestSystem final : public ecs::DestroyEntityCleanupSystem<TestEntity> {
public:
    explicit DestroyRequestSystem(TestContext& context)
        : DestroyEntityCleanupSystem(context, Request, "DestroyRequestSystem") {}
};

class RemoveMarkerSystem final : public ecs::RemoveComponentCleanupSystem<TestEntity> {
public:
    explicit RemoveMarkerSystem(TestContext& context)
        : RemoveComponentCleanupSystem(context, Marker, "RemoveMarkerSystem") {}
};

// Registration helpers in the shape of the generated listener accessors.
template <class TRecord, class TListener>
void Listen(TestEntity& entity, Index record, TListener& listener) {
    // Passes the address, so the registration concerns this very object and not a copy. Only the
    // record type is spelled out; the listener type follows from the pointer.
    ecs::AddListener<TRecord>(entity, record, &listener);
}
template <class TRecord, class TListener>
void Unlisten(TestEntity& entity, Index record, TListener& listener, bool removeComponentWhenEmpty = true) {
    // Must be given the same object as Listen. Passing false for the last argument keeps the
    // record on the entity even when its list becomes empty.
    ecs::RemoveListener<TRecord>(entity, record, &listener, removeComponentWhenEmpty);
}

} // namespace events_test
