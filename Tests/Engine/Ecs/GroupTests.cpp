/*
 * Checks how a context's groups follow their matchers: who is a member, in what order, and what
 * observers hear. A component change on an entity updates the groups concerned, which take or drop
 * their hold on it and then tell their observers. The later tests disturb that path by changing
 * members during a walk, by changing observers during a notice and by throwing from one. Observers
 * are declared after the context and its groups, so they are gone before the groups are.
 */
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

namespace ecs_test {
namespace {

using L = TestComponentsLookup;
using M = ecs::Matcher<TestEntity>;

// The entity exists before the group does, so the first request has to find it. Neither the order
// of indices nor building from nested matchers makes a different group, but all-of and any-of over
// the same indices do.
TEST(Group, EqualMatchersGiveTheSameGroupFilledOnFirstRequest) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    a->AddHealth(1);
    a->AddPosition(0, 0);
    auto& group = context.GetGroup(M::AllOf({TestMatcher::Position(), TestMatcher::Health()}));
    EXPECT_EQ(group.count(), 1u);
    EXPECT_TRUE(group.ContainsEntity(*a));
    EXPECT_EQ(&context.GetGroup(M::AllOf({L::Health, L::Position})), &group);
    EXPECT_EQ(&context.GetGroup(M::AllOf({TestMatcher::Health(), TestMatcher::Position()})), &group);
    EXPECT_NE(&context.GetGroup(M::AnyOf({L::Health, L::Position})), &group);
}

TEST(Group, KeepsMembersCurrentInInsertionOrderAndRetainsThem) {
    TestContext context;
    auto& group = context.GetGroup(M::AllOf({L::Health}).NoneOf({L::Dead}));
    std::vector<TestEntity*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->AddHealth(i);
    }
    // One hold for the context and one for the group, which the group gives up when the entity
    // stops matching.
    EXPECT_EQ(made[1]->retainCount(), 2);
    made[1]->isDead(true);
    EXPECT_EQ(made[1]->retainCount(), 1);
    EXPECT_FALSE(group.ContainsEntity(*made[1]));
    made[0]->RemoveHealth();
    made[0]->AddHealth(9);
    std::vector<TestEntity*> buffer;
    // Entity 1 left through the none-of flag. Entity 0 left and came back, which puts it at the
    // end rather than in its old place.
    EXPECT_EQ(group.GetEntities(buffer), (std::vector<TestEntity*>{made[2], made[3], made[0]}));
}

TEST(Group, IterationStaysValidWhileMembersChange) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Health());
    std::vector<TestEntity*> made;
    for (int i = 0; i < 100; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->AddHealth(i);
    }
    std::vector<int> visited;
    for (TestEntity* e : group) {
        visited.push_back(e->health().value);
        // The value is read before Destroy, which takes the component away. After that, only the
        // entity's address is compared.
        if (e->health().value % 2 == 0) {
            e->Destroy(); // leaves the group
        }
        if (e == made[10]) {
            made[11]->RemoveHealth();                // removed before its turn: skipped
            context.CreateEntity()->AddHealth(1000); // joins after the start: not visited
        }
    }
    // Of the 100 members at the start only number 11 is skipped, which leaves 99 visits.
    EXPECT_EQ(visited.size(), 99u);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), 11), 0);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), 1000), 0);
    // From 100 members, the 50 even ones and number 11 leave and one joins, which makes 50.
    EXPECT_EQ(group.count(), 50u);
}

// An empty group gives null and a group of one gives its member, but two members are an error
// whose message names the component. Once one of them is destroyed the call works again.
TEST(Group, SingleEntity) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Score());
    EXPECT_EQ(group.GetSingleEntity(), nullptr);
    TestEntity* a = context.CreateEntity();
    a->AddScore(1);
    EXPECT_EQ(group.GetSingleEntity(), a);
    TestEntity* b = context.CreateEntity();
    b->AddScore(2);
    try {
        group.GetSingleEntity();
        FAIL() << "expected GroupError";
    } catch (const ecs::GroupError& error) {
        EXPECT_NE(error.message().find("Score"), std::string::npos);
        EXPECT_EQ(std::string(error.what()), error.message() + "\n" + error.hint());
    }
    a->Destroy();
    EXPECT_EQ(group.GetSingleEntity(), b);
}

TEST(Group, NoticesOnAddRemoveAndReplace) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Health());
    GroupRecorder recorder(group);
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    e->ReplaceHealth(2);
    e->RemoveHealth();
    // The replacement is r1 because the old record is not yet in the pool when the new one is
    // made.
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"added 0 1 r0", "removed 0 1 r0", "added 0 1 r1",
                                                          "updated 0 1 r0->r1", "removed 0 1 r1"}));
}

} // namespace
} // namespace ecs_test

namespace ecs_test {
namespace {

// Removes itself, adds another observer and asks for a new group while it
// hears a notice.
class MeddlingObserver : public GroupRecorder {
public:
    // The base constructor subscribes this observer to the group. The pointers are not owned, so
    // the group, the context and the late recorder must outlive the notice.
    MeddlingObserver(ecs::GroupBase& group, TestContext& context, GroupRecorder& late)
        : GroupRecorder(group)
        , group_(&group)
        , context_(&context)
        , late_(&late) {}
    void OnEntityAdded(ecs::GroupBase& g, ecs::Entity& e, int index, ecs::IComponent* c) override {
        // Records first, so the notice is counted before the observer takes itself off the list.
        GroupRecorder::OnEntityAdded(g, e, index, c);
        group_->RemoveObserver(*this);
        group_->AddObserver(*late_);
        madeGroup = &context_->GetGroup(TestMatcher::Position());
    }
    // Stays null until the first added notice, which lets the test tell that the notice arrived.
    ecs::GroupBase* madeGroup = nullptr;

private:
    ecs::GroupBase* group_;
    TestContext* context_;
    GroupRecorder* late_;
};

TEST(Group, ObserversMayChangeTheObserverListAndMakeGroupsDuringANotice) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Health());
    auto& other = context.GetGroup(TestMatcher::Dead());
    GroupRecorder late(other); // subscribed elsewhere first; moved onto `group` by the meddler
    other.RemoveObserver(late);
    MeddlingObserver meddler(group, context, late);
    // Subscribed behind the meddler, so there is an observer that the meddler's removal must not
    // cause to be missed.
    GroupRecorder after(group);
    TestEntity* e = context.CreateEntity();
    // Position comes first, so the group requested during the Health notice already has a member
    // to find.
    e->AddPosition(1, 1);
    e->AddHealth(1);
    EXPECT_EQ(meddler.notices.size(), 1u);
    EXPECT_EQ(after.notices.size(), 1u); // still told in this notice
    EXPECT_TRUE(late.notices.empty());   // added during the notice: hears the next one
    ASSERT_NE(meddler.madeGroup, nullptr);
    EXPECT_TRUE(meddler.madeGroup->ContainsEntity(*e));
    e->RemoveHealth();
    // The meddler is off the list and stays at one notice, while the late recorder now hears its
    // first, the removal.
    EXPECT_EQ(meddler.notices.size(), 1u);
    EXPECT_EQ(late.notices.size(), 1u);
    group.RemoveObserver(late); // it only knows the group it was made for
}

// Fails only on added notices, after recording them. Removed and updated notices pass through
// normally.
class ThrowingObserver : public GroupRecorder {
public:
    using GroupRecorder::GroupRecorder;
    void OnEntityAdded(ecs::GroupBase& g, ecs::Entity& e, int index, ecs::IComponent* c) override {
        GroupRecorder::OnEntityAdded(g, e, index, c);
        throw std::runtime_error("observer failed");
    }
};

TEST(Group, AThrowingObserverDoesNotKeepOthersOrOtherGroupsOutOfDate) {
    TestContext context;
    auto& first = context.GetGroup(TestMatcher::Health());
    // Also matches Health, so the failing notice in the first group happens while another group
    // has to take in the same change.
    auto& second = context.GetGroup(ecs::Matcher<TestEntity>::AnyOf({L::Health, L::Dead}));
    ThrowingObserver thrower(first);
    GroupRecorder sameGroup(first);
    TestEntity* e = context.CreateEntity();
    // The exception still reaches the caller, but the add is not undone: the component stays and
    // both groups list the entity.
    EXPECT_THROW(e->AddHealth(1), std::runtime_error);
    EXPECT_TRUE(e->hasHealth());
    EXPECT_TRUE(first.ContainsEntity(*e));
    EXPECT_TRUE(second.ContainsEntity(*e));
    EXPECT_EQ(sameGroup.notices.size(), 1u);
    // A replace still sends all three notices to the others.
    EXPECT_THROW(e->ReplaceHealth(2), std::runtime_error);
    // One notice from the add plus removed, added and updated from the replace.
    EXPECT_EQ(sameGroup.notices.size(), 4u);
    // The replaced record reaches the pool even though an observer threw during the replace.
    EXPECT_EQ(context.GetComponentPool(L::Health).size(), 1u);
}

} // namespace
} // namespace ecs_test

namespace ecs_test {
namespace {

// Each of the 100 visits removes one member and adds three, so the walk must neither follow the
// newcomers nor lose its place when storage moves. It ends with 0 leavers remaining and 100 * 3 =
// 300 members.
TEST(Group, IterationSurvivesHeavyChurnAndKeepsInsertionOrder) {
    TestContext context;
    auto& group = context.GetGroup(TestMatcher::Health());
    for (int i = 0; i < 100; ++i) {
        context.CreateEntity()->AddHealth(i);
    }
    std::vector<int> visited;
    for (TestEntity* e : group) {
        visited.push_back(e->health().value);
        e->RemoveHealth(); // every visited member leaves
        for (int k = 0; k < 3; ++k) {
            context.CreateEntity()->AddHealth(1000 + k); // and three join, growing the storage
        }
    }
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) {
        expected[static_cast<std::size_t>(i)] = i;
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(group.count(), 300u);
    std::vector<TestEntity*> members;
    group.GetEntities(members);
    EXPECT_EQ(members.size(), 300u);
    // The first newcomer, made during the first visit, leads the list once all the original
    // members have left.
    EXPECT_EQ(members.front()->health().value, 1000);
}

} // namespace
} // namespace ecs_test
