/*
 * Registers and removes two do-nothing listeners on one entity and checks what becomes of its
 * ValueListener component. That component is a record pointing at a listener list, and the group
 * of entities holding it shows when the record comes and goes.
 */
#include "Tests/Engine/EcsEvents/TestEventContext.h"

#include <gtest/gtest.h>

namespace events_test {
namespace {

struct Nobody : IValueListener {
    void OnValue(TestEntity*, int) override {}
};

class ListenerRecordTest : public ::testing::Test {
protected:
    // Declared first because entity and holders are references obtained from it while the members
    // are initialised.
    TestContext context;
    TestEntity& entity = *context.CreateEntity();
    ecs::Group<TestEntity>& holders = context.GetGroup(ecs::Matcher<TestEntity>::AllOf({ValueListener}));
    Nobody l, m;

    void Add(Nobody& listener) {
        ecs::AddListener<ValueListenerComponent, IValueListener>(entity, ValueListener, &listener);
    }
    void Remove(Nobody& listener, bool removeWhenEmpty = true) {
        ecs::RemoveListener<ValueListenerComponent, IValueListener>(entity, ValueListener, &listener,
                                                                    removeWhenEmpty);
    }
    // Looks the record up anew on each call, since Add and Remove can put another instance on the
    // entity. A reference taken before such a call must not be read after it.
    const ValueListenerComponent& Record() const { return entity.Get<ValueListenerComponent>(ValueListener); }
};

TEST_F(ListenerRecordTest, RegistrationsShareOneListObjectAcrossRecordInstances) {
    Add(l);
    const auto* firstRecord = &Record();
    const auto* list = Record().value.get();
    EXPECT_TRUE(holders.ContainsEntity(entity));
    Add(m);
    EXPECT_NE(&Record(), firstRecord);
    EXPECT_EQ(Record().value.get(), list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].get(), &l);
    EXPECT_EQ((*list)[1].get(), &m);
}

TEST_F(ListenerRecordTest, RemoveTakesTheFirstOccurrenceAndKeepsTheRecordWhileListenersRemain) {
    Add(l);
    Add(l);
    Remove(l);
    ASSERT_TRUE(entity.HasComponent(ValueListener));
    EXPECT_EQ(Record().value->size(), 1u);
    Remove(m); // not registered: the list stays, the record is replaced
    EXPECT_EQ(Record().value->size(), 1u);
}

TEST_F(ListenerRecordTest, EmptiedListRemovesTheRecordOnlyWhenAsked) {
    Add(l);
    Remove(l, false);
    ASSERT_TRUE(entity.HasComponent(ValueListener));
    EXPECT_TRUE(Record().value->empty());
    EXPECT_TRUE(holders.ContainsEntity(entity));
    // Kept to show that an emptied list is taken up again: Add(m) fills this same object instead
    // of starting a new one.
    const auto* list = Record().value.get();
    Add(m);
    EXPECT_EQ(Record().value.get(), list);
    Remove(m);
    EXPECT_FALSE(entity.HasComponent(ValueListener));
    EXPECT_FALSE(holders.ContainsEntity(entity));
}

TEST_F(ListenerRecordTest, RemoveWithoutARecordAndAnyOperationOnADestroyedEntityFail) {
    EXPECT_THROW(Remove(l), ecs::EntityError);
    // A failed removal must not leave a component behind as a side effect.
    EXPECT_FALSE(entity.HasComponent(ValueListener));
    entity.Destroy();
    EXPECT_THROW(Add(l), ecs::EntityError);
    EXPECT_THROW(Remove(l), ecs::EntityError);
}

} // namespace
} // namespace events_test
