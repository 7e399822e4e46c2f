/*
 * Checks the life cycle of entities in a context: numbering, destruction, reuse and reset,
 * together with its listeners, groups, pools and named indices. A destroyed entity becomes
 * reusable once nobody retains it; until then it counts as retained and blocks a reset. Tests
 * therefore use the address of a local variable as an extra owner and watch the entity move
 * between the two counts. Creation numbers go on rising across reuse and start again only after a
 * successful reset.
 */
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

namespace ecs_test {
namespace {

using L = TestComponentsLookup;

TEST(Context, NumbersEveryCreationFromTheFirstCreationIndex) {
    TestContext context(10);
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 10);
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 11);
    // The context reports the number the next entity will get: after 10 and 11 that is 12.
    EXPECT_EQ(context.creationIndex(), 12);
    EXPECT_EQ(context.count(), 2u);
}

TEST(Context, ReusesDestroyedEntitiesLastInFirstOutWithTheNextNumber) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddHealth(1);
    a->Destroy();
    b->Destroy();
    EXPECT_EQ(context.reusableEntitiesCount(), 2u);
    TestEntity* c = context.CreateEntity();
    // b was destroyed last, so it comes back first. The numbers 0 and 1 are used up, so the two
    // reused entities get 2 and 3.
    EXPECT_EQ(c, b);
    EXPECT_EQ(c->creationIndex(), 2);
    EXPECT_TRUE(c->isEnabled());
    TestEntity* d = context.CreateEntity();
    EXPECT_EQ(d, a);
    EXPECT_EQ(d->creationIndex(), 3);
    // d is the former a, which had Health when it was destroyed; nothing of that may survive into
    // its new life.
    EXPECT_FALSE(d->hasHealth());
}

TEST(Context, ARetainedDestroyedEntityIsReusedOnlyAfterItsLastRelease) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    int holder = 0;
    a->Retain(&holder);
    a->Destroy();
    EXPECT_EQ(context.retainedEntitiesCount(), 1u);
    EXPECT_EQ(context.reusableEntitiesCount(), 0u);
    TestEntity* b = context.CreateEntity();
    // The only destroyed entity is still held, so the context has to supply a different one.
    EXPECT_NE(b, a);
    a->Release(&holder);
    EXPECT_EQ(context.retainedEntitiesCount(), 0u);
    EXPECT_EQ(context.CreateEntity(), a);
}

TEST(Context, EntityCreatedListenersHearEveryCreationAfterTheContextOwnsIt) {
    TestContext context;
    std::vector<int> heard;
    const auto id = context.AddEntityCreatedListener([&](ecs::Context<TestEntity>& c, TestEntity& e) {
        EXPECT_EQ(&c, &context);
        EXPECT_TRUE(e.IsOwner(&context));
        heard.push_back(e.creationIndex());
    });
    context.CreateEntity();
    context.CreateEntity();
    EXPECT_TRUE(context.RemoveEntityCreatedListener(id));
    context.CreateEntity();
    // The third creation follows the removal of the listener, so only the numbers 0 and 1 were
    // heard.
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

TEST(Context, ResetRestartsTheNumberingAndKeepsGroupsAndPools) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Health());
    context.CreateEntity()->AddHealth(1);
    context.CreateEntity()->AddHealth(2);
    context.Reset();
    EXPECT_EQ(context.count(), 0u);
    EXPECT_EQ(group.count(), 0u);
    // The reset returned both Health records to their pool instead of dropping them.
    EXPECT_EQ(context.GetComponentPool(L::Health).size(), 2u);
    TestEntity* e = context.CreateEntity();
    EXPECT_EQ(e->creationIndex(), 0);
    e->AddHealth(3);
    // The group is the same object as before the reset, so references to it stay valid and it goes
    // on following new entities.
    EXPECT_EQ(&context.GetGroup(TestMatcher::Health()), &group);
    EXPECT_EQ(group.GetSingleEntity(), e);
}

TEST(Context, ResetRefusesWhileADestroyedEntityIsRetainedAndKeepsTheCreationIndex) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    context.CreateEntity();
    int holder = 0;
    a->Retain(&holder);
    // The reset destroys the entities before it throws, so the count is already 0. The numbering
    // is left alone: the next entity gets 2, not 0. Once the holder lets go, a second reset
    // succeeds and numbering starts again at 0.
    EXPECT_THROW(context.Reset(), ecs::ContextError);
    EXPECT_EQ(context.count(), 0u);
    EXPECT_EQ(context.creationIndex(), 2);
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 2);
    a->Release(&holder);
    context.Reset();
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 0);
}

TEST(Context, ContextInformationMustNumberTheComponents) {
    auto names = TestComponentsLookup::componentNames();
    // Leaves one name fewer than TotalComponents, while the list of types stays complete.
    names.pop_back();
    // A try block, because the test also needs the message of the exception, which has to name the
    // context.
    try {
        ecs::Context<TestEntity> broken(
            L::TotalComponents, 0, ecs::ContextInfo{"Broken", names, TestComponentsLookup::componentTypes()});
        FAIL() << "expected ContextInfoError";
    } catch (const ecs::ContextInfoError& error) {
        EXPECT_NE(error.message().find("Broken"), std::string::npos);
    }
}

TEST(Context, TextFormIsItsName) {
    TestContext context;
    EXPECT_EQ(context.ToString(), "Test");
    EXPECT_EQ(context.contextInfo().componentNames.size(), 6u);
}

TEST(Context, EntityIndicesAreKeptByName) {
    TestContext context;
    // The cast is unchecked and relies on the index's group matching Id alone. No entity is made
    // in this test, so the function is not called.
    const auto key = [](const TestEntity&, int, const ecs::IComponent* c) {
        return static_cast<const IdComponent*>(c)->value;
    };
    context.AddEntityIndex(std::make_unique<ecs::PrimaryEntityIndex<TestEntity, int>>(
        "Id", context.GetGroup(TestMatcher::Id()), key));
    EXPECT_EQ(context.GetEntityIndex("Id").name(), "Id");
    // A name can be taken once. Both this and the lookup of an unknown name throw; the lookup does
    // not return null.
    EXPECT_THROW(context.AddEntityIndex(std::make_unique<ecs::PrimaryEntityIndex<TestEntity, int>>(
                     "Id", context.GetGroup(TestMatcher::Id()), key)),
                 ecs::ContextError);
    EXPECT_THROW(context.GetEntityIndex("Missing"), ecs::ContextError);
}

TEST(Context, DestroyAllEntitiesEmptiesTheContext) {
    TestContext context;
    for (int i = 0; i < 5; ++i) {
        context.CreateEntity()->AddHealth(i);
    }
    context.DestroyAllEntities();
    EXPECT_EQ(context.count(), 0u);
    EXPECT_EQ(context.reusableEntitiesCount(), 5u);
    // Unlike a reset, destroying the entities does not restart the numbering.
    EXPECT_EQ(context.creationIndex(), 5);
}

} // namespace
} // namespace ecs_test

namespace ecs_test {
namespace {

TEST(Context, EntityCreatedListenersMayRemoveThemselvesWhileCalled) {
    TestContext context;
    std::vector<std::string> heard;
    // Declared ahead of the listener, which captures it by reference: the id is known only after
    // the listener has been registered.
    std::size_t first = 0;
    first = context.AddEntityCreatedListener([&](ecs::Context<TestEntity>& c, TestEntity&) {
        heard.push_back("first");
        c.RemoveEntityCreatedListener(first);
        c.AddEntityCreatedListener([&](ecs::Context<TestEntity>&, TestEntity&) { heard.push_back("added"); });
    });
    context.AddEntityCreatedListener([&](ecs::Context<TestEntity>&, TestEntity& e) {
        heard.push_back("second");
        e.AddHealth(1); // listeners may change the new entity
    });
    context.CreateEntity();
    context.CreateEntity();
    // On the first creation the listener added during the call is not yet heard. On the second,
    // "first" is gone, and "added" runs after "second" because it was registered later.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second", "added"}));
}

TEST(Context, GroupsCreatedAfterEntitiesSkipDestroyedRetainedOnes) {
    TestContext context;
    TestEntity* kept = context.CreateEntity();
    kept->AddHealth(1);
    int holder = 0;
    kept->Retain(&holder);
    kept->Destroy();
    TestEntity* alive = context.CreateEntity();
    alive->AddHealth(2);
    // Made only now, so it has to pick its members from the existing entities. The destroyed one
    // is still retained, yet only the living one may be counted.
    auto& group = context.GetGroup(TestMatcher::Health());
    EXPECT_EQ(group.count(), 1u);
    EXPECT_TRUE(group.ContainsEntity(*alive));
    kept->Release(&holder);
}

} // namespace
} // namespace ecs_test
