/*
 * Checks the indices that find entities by a key taken from a component. An index follows a group:
 * an entity joining gets an entry under its key, one leaving loses it, and a primary index allows
 * one entity per key. Several tests provoke a refused key and then check what is left: the
 * component and the group membership stay, the entry of the first holder is untouched, and the
 * refused entity is under no key. Later tests cover a custom index that computes its own key and
 * an index keyed by pointers.
 */
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

namespace ecs_test {
namespace {

using IdIndex = ecs::PrimaryEntityIndex<TestEntity, int>;
using TeamIndex = ecs::EntityIndex<TestEntity, Team>;

// Reads the key from the component passed in, not from the entity. The unchecked cast relies on
// the index's group matching Id and nothing else.
int IdKey(const TestEntity&, int, const ecs::IComponent* c) {
    return static_cast<const IdComponent*>(c)->value;
}
Team TeamKey(const TestEntity&, int, const ecs::IComponent* c) {
    return static_cast<const TeamComponent*>(c)->value;
}

// Registers a primary index by Id and a multi-valued one by Team before any entity exists, so the
// entries in these tests come from later changes.
class EntityIndexTest : public ::testing::Test {
protected:
    EntityIndexTest() {
        context_.AddEntityIndex(
            std::make_unique<IdIndex>("Id", context_.GetGroup(TestMatcher::Id()), &IdKey));
        context_.AddEntityIndex(
            std::make_unique<TeamIndex>("Team", context_.GetGroup(TestMatcher::Team()), &TeamKey));
    }
    IdIndex& ids() { return context_.GetEntityIndexAs<IdIndex>("Id"); }
    TeamIndex& teams() { return context_.GetEntityIndexAs<TeamIndex>("Team"); }

    TestContext context_;
};

TEST_F(EntityIndexTest, PrimaryFollowsAddReplaceAndDestroy) {
    TestEntity* e = context_.CreateEntity();
    e->AddId(5);
    EXPECT_EQ(ids().GetEntity(5), e);
    // The index retains the entities it lists, with itself as the owner.
    EXPECT_TRUE(e->IsOwner(&ids()));
    // Replacing with the same key must not be refused on account of the entity's own entry.
    e->ReplaceId(5);
    EXPECT_EQ(ids().GetEntity(5), e);
    e->ReplaceId(6);
    EXPECT_EQ(ids().GetEntity(5), nullptr);
    EXPECT_EQ(ids().GetEntity(6), e);
    e->Destroy();
    EXPECT_EQ(ids().GetEntity(6), nullptr);
    // The index gave up its hold together with the entry; otherwise the entity would count as
    // retained here.
    EXPECT_EQ(context_.reusableEntitiesCount(), 1u);
}

TEST_F(EntityIndexTest, PrimaryRefusesASecondEntityUnderAHeldKey) {
    TestEntity* first = context_.CreateEntity();
    first->AddId(5);
    TestEntity* second = context_.CreateEntity();
    try {
        second->AddId(5);
        FAIL() << "expected EntityIndexError";
    } catch (const ecs::EntityIndexError& error) {
        EXPECT_NE(error.message().find("key 5"), std::string::npos);
    }
    EXPECT_EQ(ids().GetEntity(5), first);
    // The refusal comes after the component was added and the group updated, and neither is
    // undone. Only the entry and the index's hold are missing.
    EXPECT_TRUE(second->hasId());
    EXPECT_TRUE(context_.GetGroup(TestMatcher::Id()).ContainsEntity(*second));
    EXPECT_FALSE(second->IsOwner(&ids()));
}

TEST_F(EntityIndexTest, TheFailedHolderLeavingDoesNotDeleteTheFirstHoldersKey) {
    TestEntity* first = context_.CreateEntity();
    first->AddId(5);
    TestEntity* second = context_.CreateEntity();
    EXPECT_THROW(second->AddId(5), ecs::EntityIndexError);
    // second carries the key 5 without owning its entry. Removing its component must therefore
    // leave first's entry in place, which is why the next attempt is refused again.
    second->RemoveId();
    EXPECT_EQ(ids().GetEntity(5), first);
    EXPECT_THROW(second->AddId(5), ecs::EntityIndexError);
    second->Destroy();
    EXPECT_EQ(ids().GetEntity(5), first);
}

TEST_F(EntityIndexTest, AFailedReplaceLeavesTheEntityUnderNoKey) {
    TestEntity* first = context_.CreateEntity();
    first->AddId(5);
    TestEntity* second = context_.CreateEntity();
    second->AddId(6);
    EXPECT_THROW(second->ReplaceId(5), ecs::EntityIndexError);
    // The old key 6 was given up before 5 was refused, so second is now found under neither.
    EXPECT_EQ(ids().GetEntity(6), nullptr);
    EXPECT_EQ(ids().GetEntity(5), first);
    // The record being replaced holds 5, a key that belongs to first. Leaving it must not remove
    // first's entry, while 7 is free and is taken normally.
    second->ReplaceId(7);
    EXPECT_EQ(ids().GetEntity(5), first);
    EXPECT_EQ(ids().GetEntity(7), second);
}

TEST_F(EntityIndexTest, MultiValuedSetsAreMadeOnFirstUseAndStayLive) {
    // Asked for before any entity has this key. The same object is read again below and shows the
    // later changes without a new lookup.
    auto blue = teams().GetEntities(Team::Blue);
    EXPECT_TRUE(blue.empty());
    TestEntity* a = context_.CreateEntity();
    TestEntity* b = context_.CreateEntity();
    a->AddTeam(Team::Blue);
    b->AddTeam(Team::Blue);
    EXPECT_EQ(blue.size(), 2u);
    b->ReplaceTeam(Team::Red);
    EXPECT_EQ(blue.size(), 1u);
    EXPECT_TRUE(blue.Contains(*a));
    EXPECT_TRUE(teams().GetEntities(Team::Red).Contains(*b));
    context_.Reset();
    EXPECT_TRUE(teams().GetEntities(Team::Blue).empty());
    EXPECT_TRUE(teams().GetEntities(Team::Red).empty());
    // Blue and Red remain as keys with empty sets after the reset.
    EXPECT_EQ(teams().keyCount(), 2u);
}

TEST(EntityIndex, IndexesTheEntitiesAlreadyInItsGroup) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddId(3);
    // Made after the entity got its Id, so it has to read the group's present members. It is
    // declared after the context and is thus destroyed before it.
    IdIndex index("Id", context.GetGroup(TestMatcher::Id()), &IdKey);
    EXPECT_EQ(index.GetEntity(3), e);
}

} // namespace
} // namespace ecs_test

namespace ecs_test {
namespace {

TEST_F(EntityIndexTest, AFailedAddStillUpdatesTheOtherGroupsAndCollectors) {
    auto& alive = context_.GetGroup(
        ecs::Matcher<TestEntity>::AllOf({TestComponentsLookup::Id}).NoneOf({TestComponentsLookup::Dead}));
    auto collector = context_.CreateCollector(TestMatcher::Id());
    TestEntity* first = context_.CreateEntity();
    first->AddId(5);
    TestEntity* second = context_.CreateEntity();
    // The index throws while the change is being announced. The second group and the collector
    // must hear of it all the same, so the collector ends with both entities.
    EXPECT_THROW(second->AddId(5), ecs::EntityIndexError);
    EXPECT_TRUE(alive.ContainsEntity(*second));
    EXPECT_EQ(collector->count(), 2u);
}

// A custom index over two components, keyed like a panel index: by Id, for
// entities that have both Team and Id.
class TeamMemberIndex : public ecs::PrimaryEntityIndex<TestEntity, int> {
public:
    explicit TeamMemberIndex(TestContext& context)
        : PrimaryEntityIndex("TeamMember",
                             context.GetGroup(ecs::Matcher<TestEntity>::AllOf(
                                 {TestComponentsLookup::Team, TestComponentsLookup::Id})),
                             &Key) {}
    TestEntity* GetMember(int id) const { return GetEntity(id); }

private:
    // Takes the key from the changed component when that is the Id, because after a removal the
    // entity no longer has it. In other cases, including that of no component, it reads the Id
    // from the entity.
    static int Key(const TestEntity& entity, int componentIndex, const ecs::IComponent* component) {
        if (componentIndex == TestComponentsLookup::Id) {
            return static_cast<const IdComponent*>(component)->value;
        }
        // Needs the entity to have an Id still. The group requires both components, so a change of
        // Team finds it present.
        return entity.Get<IdComponent>(TestComponentsLookup::Id).value;
    }
};

TEST(CustomEntityIndex, ComputesItsOwnKeyFromTheEntityOrTheChangedComponent) {
    TestContext context;
    TestEntity* early = context.CreateEntity();
    early->AddTeam(Team::Red);
    early->AddId(1); // indexed when the index is made, with no component given
    context.AddEntityIndex(std::make_unique<TeamMemberIndex>(context));
    auto& index = context.GetEntityIndexAs<TeamMemberIndex>("TeamMember");
    EXPECT_EQ(index.GetMember(1), early);

    TestEntity* e = context.CreateEntity();
    e->AddId(2);
    // With an Id but no Team the entity is not in the group, so it has no entry yet.
    EXPECT_EQ(index.GetMember(2), nullptr);
    e->AddTeam(Team::Blue); // joins through Team: the key comes from the entity
    EXPECT_EQ(index.GetMember(2), e);
    e->RemoveId(); // leaves through Id: the key comes from the removed record
    EXPECT_EQ(index.GetMember(2), nullptr);
    EXPECT_EQ(index.GetMember(1), early);
}

struct Anchor {};
// Only the address matters: it serves as the one key that is not null.
const Anchor kAnchor{};

TEST(PointerKeyedIndex, RefusesNullKeys) {
    TestContext context;
    using PointerIndex = ecs::EntityIndex<TestEntity, const Anchor*>;
    PointerIndex index("Anchor", context.GetGroup(TestMatcher::Id()),
                       [](const TestEntity&, int, const ecs::IComponent* c) -> const Anchor* {
                           // An Id of 0 yields a null key, and any other value yields the address
                           // of kAnchor.
                           return static_cast<const IdComponent*>(c)->value == 0 ? nullptr : &kAnchor;
                       });
    EXPECT_THROW(index.GetEntities(nullptr), std::invalid_argument);
    TestEntity* e = context.CreateEntity();
    EXPECT_THROW(e->AddId(0), std::invalid_argument);
    EXPECT_TRUE(e->hasId()); // the component stays, as with any refused key
    // The refused entity was under no key, so this replace has no entry to remove; it gives a
    // valid key and the entity joins that set.
    e->ReplaceId(1);
    EXPECT_TRUE(index.GetEntities(&kAnchor).Contains(*e));
}

} // namespace
} // namespace ecs_test
