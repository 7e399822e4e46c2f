/*
 * Exercises single entities through a context: adding, replacing, removing, destroying and
 * holding, together with the notices and pool changes these cause. Each test builds its own
 * context, so pools, groups and hold counts start fresh. A change goes from the entity to the
 * context's groups, from a group to its observers, and a record that was taken off ends up in the
 * context's pool for its index. Tests that count notices subscribe their observer just before the
 * calls they measure. Observers are declared after the context, so they go out of scope while its
 * groups still exist.
 */
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

namespace ecs_test {
namespace {

using L = TestComponentsLookup;

// HasComponents wants all the listed indices and HasAnyComponent at least one. With only Health
// present, the pair Health and Position therefore fails the first and passes the second.
TEST(Entity, AddGetHasRemoveByIndex) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    EXPECT_FALSE(e->hasHealth());
    e->AddHealth(7);
    EXPECT_TRUE(e->hasHealth());
    EXPECT_EQ(e->health().value, 7);
    EXPECT_TRUE(e->HasComponents({L::Health}));
    EXPECT_FALSE(e->HasComponents({L::Health, L::Position}));
    EXPECT_TRUE(e->HasAnyComponent({L::Health, L::Position}));
    EXPECT_EQ(e->GetComponentIndices(), std::vector<int>{L::Health});
    e->RemoveHealth();
    EXPECT_FALSE(e->hasHealth());
    EXPECT_FALSE(e->HasAnyComponent({L::Health, L::Position}));
}

TEST(Entity, AddingAPresentComponentThrowsAndKeepsTheRecord) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    try {
        e->AddHealth(2);
        FAIL() << "expected EntityError";
    } catch (const ecs::EntityError& error) {
        // The text of what() is the message and the hint joined by one line break, so callers can
        // also show the two apart.
        EXPECT_EQ(std::string(error.what()), error.message() + "\n" + error.hint());
        EXPECT_NE(error.message().find("Health"), std::string::npos);
    }
    // The refused add leaves the first record in place with its value 1, not 2.
    EXPECT_EQ(e->health().value, 1);
}

TEST(Entity, ReadingOrRemovingAnAbsentComponentThrows) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    EXPECT_THROW(e->GetComponent(L::Health), ecs::EntityError);
    EXPECT_THROW(e->RemoveHealth(), ecs::EntityError);
    // TotalComponents is one past the last valid index. Reading or adding out of range throws,
    // while HasComponent just answers false for the same indices.
    EXPECT_THROW(e->GetComponent(L::TotalComponents), ecs::EntityError);
    EXPECT_THROW(e->AddComponent(-1, &TestEntity::deadComponent()), ecs::EntityError);
    EXPECT_FALSE(e->HasComponent(L::TotalComponents));
    EXPECT_FALSE(e->HasComponent(-1));
}

TEST(Entity, ChangingADestroyedEntityThrowsButPresenceTestsDoNot) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    // An owner is only an address used as a key. This one differs from &context, under which the
    // context keeps its own hold.
    e->Retain(&context + 1); // keep it from being reused
    e->Destroy();
    EXPECT_FALSE(e->isEnabled());
    EXPECT_FALSE(e->hasHealth());
    // A flag getter is a presence test, so it answers false here, while the flag setter below
    // counts as a change and throws.
    EXPECT_FALSE(e->isDead());
    EXPECT_THROW(e->AddHealth(2), ecs::EntityError);
    EXPECT_THROW(e->ReplaceHealth(2), ecs::EntityError);
    EXPECT_THROW(e->RemoveHealth(), ecs::EntityError);
    EXPECT_THROW(e->isDead(true), ecs::EntityError);
    EXPECT_THROW(e->Destroy(), ecs::EntityError);
    EXPECT_THROW(e->GetComponent(L::Health), ecs::EntityError);
    // Destroy already gave up the context's hold, so this release drops the last one and the
    // entity becomes reusable.
    e->Release(&context + 1);
}

// Replacing a component that is absent behaves as a plain add: one added notice, with no removed
// or updated notice around it.
TEST(Entity, ReplaceOfAbsentComponentAdds) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Health());
    GroupRecorder recorder(group);
    TestEntity* e = context.CreateEntity();
    e->ReplaceHealth(5);
    EXPECT_EQ(e->health().value, 5);
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"added 0 1 r0"}));
}

TEST(Entity, ReplaceNotifiesRemovedAddedUpdatedAndPoolsTheOldRecordAfterwards) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Health());
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    auto* oldRecord = &e->GetComponent(L::Health)[0];

    // Looks into the pool from inside the updated notice, the last of the three that a replace
    // sends.
    struct PoolWatcher : GroupRecorder {
        using GroupRecorder::GroupRecorder;
        // Set after construction, because the inherited constructor takes only the group. It must
        // be set before the first replace, since the notice dereferences it.
        TestContext* context = nullptr;
        void OnEntityUpdated(ecs::GroupBase& g, ecs::Entity& en, int index, ecs::IComponent* p,
                             ecs::IComponent* c) override {
            GroupRecorder::OnEntityUpdated(g, en, index, p, c);
            poolSizeDuringNotices = context->GetComponentPool(L::Health).size();
        }
        // Starts at a size the test never produces, so a missing updated notice fails the check
        // for 0 instead of passing unnoticed.
        std::size_t poolSizeDuringNotices = 99;
    } recorder(group);
    recorder.context = &context;
    // Naming the old record first makes it r0 in the notices, and its replacement r1.
    recorder.Tag(oldRecord);

    e->ReplaceHealth(2);
    EXPECT_EQ(recorder.notices,
              (std::vector<std::string>{"removed 0 1 r0", "added 0 1 r1", "updated 0 1 r0->r1"}));
    // The old record stays out of the pool until the notices are done, so observers can still read
    // it and no new component can take it over meanwhile.
    EXPECT_EQ(recorder.poolSizeDuringNotices, 0u);
    EXPECT_EQ(context.GetComponentPool(L::Health).size(), 1u);
    EXPECT_EQ(context.GetComponentPool(L::Health).Peek(), oldRecord);
}

// The record put in is the one already there. Pooling it would offer a record still in use to the
// next add, so the pool must stay empty although all three notices go out.
TEST(Entity, ReplaceWithTheSameInstanceNotifiesButDoesNotPool) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Health());
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    GroupRecorder recorder(group);
    ecs::IComponent* record = e->GetComponent(L::Health);
    e->ReplaceComponent(L::Health, record);
    EXPECT_EQ(recorder.notices.size(), 3u);
    EXPECT_EQ(context.GetComponentPool(L::Health).size(), 0u);
}

// The record of a is pooled first and that of b second, so c gets b's record and the next add gets
// a's. The values 3 and 4 left in b's record must give way to 5 and 6.
TEST(Entity, PoolsAreLastInFirstOutAndReusedRecordsAreOverwritten) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddPosition(1, 2);
    b->AddPosition(3, 4);
    auto* recordA = a->GetComponent(L::Position);
    auto* recordB = b->GetComponent(L::Position);
    a->RemovePosition();
    b->RemovePosition();
    TestEntity* c = context.CreateEntity();
    c->AddPosition(5, 6);
    EXPECT_EQ(c->GetComponent(L::Position), recordB);
    EXPECT_EQ(c->position().x, 5);
    EXPECT_EQ(c->position().y, 6);
    a->AddPosition(7, 8);
    EXPECT_EQ(a->GetComponent(L::Position), recordA);
}

// All entities share one flag record, so the pool holds the same pointer twice after two removals
// and gives it out twice. A pool that dropped or refused duplicates would break these counts.
TEST(Entity, SharedFlagInstanceCanSitInThePoolTwice) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->isDead(true);
    b->isDead(true);
    EXPECT_EQ(a->GetComponent(L::Dead), &TestEntity::deadComponent());
    EXPECT_EQ(b->GetComponent(L::Dead), &TestEntity::deadComponent());
    a->isDead(false);
    b->isDead(false);
    EXPECT_EQ(context.GetComponentPool(L::Dead).size(), 2u);
    a->isDead(true);
    b->isDead(true);
    EXPECT_EQ(context.GetComponentPool(L::Dead).size(), 0u);
    EXPECT_TRUE(a->isDead());
}

// Clearing an absent flag and setting a present one are no changes. Of the three writes only the
// middle one counts, which leaves one notice.
TEST(Entity, FlagWritesThatChangeNothingSendNothing) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Dead());
    GroupRecorder recorder(group);
    TestEntity* e = context.CreateEntity();
    e->isDead(false);
    e->isDead(true);
    e->isDead(true);
    EXPECT_EQ(recorder.notices.size(), 1u);
}

TEST(Entity, DestroyDisablesThenRemovesComponentsInIndexOrder) {
    TestContext context;
    auto& group = context.GetGroup(ecs::Matcher<TestEntity>::AnyOf({L::Health, L::Position, L::Dead}));
    struct Watch : GroupRecorder {
        using GroupRecorder::GroupRecorder;
        void OnEntityRemoved(ecs::GroupBase& g, ecs::Entity& en, int index, ecs::IComponent* c) override {
            GroupRecorder::OnEntityRemoved(g, en, index, c);
            enabledDuring.push_back(en.isEnabled());
            componentsLeft.push_back(en.GetComponentIndices().size());
        }
        std::vector<bool> enabledDuring;
        std::vector<std::size_t> componentsLeft;
    };
    TestEntity* e = context.CreateEntity();
    e->AddPosition(1, 1);
    e->AddHealth(3);
    e->isDead(true);
    // Subscribed after the adds, so it hears only what Destroy causes.
    Watch watch(group);
    e->Destroy();
    // The group hears the removal that made the entity stop matching.
    EXPECT_EQ(watch.notices.size(), 1u);
    // An any-of group keeps the entity until its last listed component goes. The one notice
    // therefore carries index 3, the highest of the three, and finds no components left.
    EXPECT_EQ(watch.notices[0].rfind("removed 0 3", 0), 0u);
    EXPECT_EQ(watch.enabledDuring, std::vector<bool>{false});
    EXPECT_EQ(watch.componentsLeft, std::vector<std::size_t>{0});

    auto& health = context.GetGroup(TestMatcher::Health());
    auto& position = context.GetGroup(TestMatcher::Position());
    auto& dead = context.GetGroup(TestMatcher::Dead());
    std::vector<std::string> order;
    // One observer sits on three single-component groups, so each removal is heard separately and
    // the order across them shows.
    struct OrderWatch : ecs::IGroupObserver {
        std::vector<std::string>* order;
        void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
        void OnEntityRemoved(ecs::GroupBase&, ecs::Entity& en, int index, ecs::IComponent*) override {
            order->push_back(std::to_string(index) + (en.isEnabled() ? " enabled" : " disabled"));
        }
        void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*,
                             ecs::IComponent*) override {}
        void OnGroupDestroyed(ecs::GroupBase&) override {}
    } orderWatch;
    // The pointer has no initial value, so it must be set before any group can send a removal.
    orderWatch.order = &order;
    health.AddObserver(orderWatch);
    position.AddObserver(orderWatch);
    dead.AddObserver(orderWatch);
    TestEntity* f = context.CreateEntity();
    f->AddPosition(1, 1);
    f->AddHealth(3);
    f->isDead(true);
    f->Destroy();
    EXPECT_EQ(order, (std::vector<std::string>{"0 disabled", "1 disabled", "3 disabled"}));
    health.RemoveObserver(orderWatch);
    position.RemoveObserver(orderWatch);
    dead.RemoveObserver(orderWatch);
}

// The count starts at 1 for the context's own hold. Each owner may hold once and release only its
// own hold, and not even the context's address lets a caller release the context's. Refused calls
// leave the count at 2.
TEST(Entity, ReferenceCountingRefusesDoubleRetainAndForeignRelease) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    int owner = 0;
    int stranger = 0;
    EXPECT_EQ(e->retainCount(), 1);
    e->Retain(&owner);
    EXPECT_EQ(e->retainCount(), 2);
    EXPECT_THROW(e->Retain(&owner), ecs::ReferenceCountError);
    EXPECT_THROW(e->Release(&stranger), ecs::ReferenceCountError);
    EXPECT_THROW(e->Release(&context), ecs::ReferenceCountError);
    EXPECT_EQ(e->retainCount(), 2);
    e->Release(&owner);
    EXPECT_EQ(e->retainCount(), 1);
}

TEST(Entity, ToStringNamesTheComponents) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    e->AddPosition(0, 0);
    EXPECT_EQ(e->ToString(), "Entity 0 (Health, Position)");
}

} // namespace
} // namespace ecs_test
