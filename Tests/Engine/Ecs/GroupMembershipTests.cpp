// Groups stay exact over many random changes in a context whose components
// span several bits words, with matchers of every shape.
#include "Engine/Ecs/Ecs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <typeindex>
#include <vector>

namespace ecs_test {
namespace {

// Carries no data, since these tests only look at which indices are present.
struct Mark : ecs::IComponent {};

// Words cover 0 to 63, 64 to 127 and 128 to 139, so the last one is only partly used.
constexpr int kComponents = 140; // three bits words

class WideEntity : public ecs::Entity {};
using WideMatcher = ecs::Matcher<WideEntity>;

// Every index gets its own name, C0 to C139, but the same type, so one record class serves the
// whole context.
ecs::ContextInfo WideInfo() {
    ecs::ContextInfo info{"Wide", {}, {}};
    for (int i = 0; i < kComponents; ++i) {
        info.componentNames.push_back("C" + std::to_string(i));
        info.componentTypes.emplace_back(typeid(Mark));
    }
    return info;
}

class WideContext : public ecs::Context<WideEntity> {
public:
    WideContext()
        : Context(kComponents, 0, WideInfo()) {}
};

// Counts its notices, so that groups with observers take the notifying path.
class CountingObserver : public ecs::IGroupObserver {
public:
    // Both counters add up the notices of every group the observer is subscribed to.
    int added = 0;
    int removed = 0;
    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override { ++added; }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override { ++removed; }
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    void OnGroupDestroyed(ecs::GroupBase&) override {}
};

TEST(GroupMembership, StaysExactOverRandomChangesAcrossBitsWords) {
    WideContext context;
    // Holds both sides of each word edge and the last valid index. Every index named by a matcher
    // below is in this list, so random changes can move entities in and out of each group.
    const std::vector<int> used{0, 1, 2, 63, 64, 65, 100, 127, 128, 139};
    std::vector<ecs::Group<WideEntity>*> groups{
        &context.GetGroup(WideMatcher::AllOf({0, 1})),                // one word
        &context.GetGroup(WideMatcher::AllOf({2}).NoneOf({63})),      // one word, none-of
        &context.GetGroup(WideMatcher::AllOf({63, 64})),              // across a word edge
        &context.GetGroup(WideMatcher::AllOf({65}).NoneOf({1, 139})), // none-of in other words
        &context.GetGroup(WideMatcher::AnyOf({100, 128})),            // any-of
        &context.GetGroup(WideMatcher::AllOf({127}).AnyOf({0, 139}).NoneOf({64})),
        &context.GetGroup(WideMatcher::AllOf({128, 139})), // last word only
    };
    CountingObserver observer;
    // Only two of the groups are observed, so the same changes run with and without notices.
    groups[2]->AddObserver(observer);
    groups[4]->AddObserver(observer);

    // More entities than one chunk of the context holds, some destroyed and
    // made again along the way.
    std::vector<WideEntity*> entities;
    entities.reserve(150);
    for (int i = 0; i < 150; ++i) {
        entities.push_back(context.CreateEntity());
    }
    // The fixed seed repeats the same sequence, so the step number in a failure message can be
    // reached again.
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        // A reference to the slot, so the entity made after a Destroy replaces the old pointer in
        // the list.
        WideEntity*& picked = entities[random() % entities.size()];
        if (random() % 20 == 0) {
            picked->Destroy();
            picked = context.CreateEntity();
            continue;
        }
        WideEntity& e = *picked;
        const int index = used[random() % used.size()];
        if (e.HasComponent(index)) {
            e.RemoveComponent(index);
        } else {
            e.AddComponent(index, e.CreateComponent<Mark>(index));
        }
        // Checks all entities, not just the changed one, so damage to a neighbour shows at once.
        // It also covers the swaps above, which skip their own check.
        for (WideEntity* entity : entities) {
            int memberships = 0;
            for (auto* group : groups) {
                ASSERT_EQ(group->ContainsEntity(*entity), group->matcher().Matches(*entity))
                    << group->ToString() << " at step " << step;
                memberships += group->ContainsEntity(*entity) ? 1 : 0;
            }
            // One hold belongs to the context and one to each group that lists the entity. With
            // components 0, 1 and 127 it is in the first and sixth groups, so the count is 3.
            ASSERT_EQ(entity->retainCount(), 1 + memberships) << "step " << step;
            for (int i : used) {
                // The shift binds tighter than the mask. Index 139 is read from word 2, shifted
                // right by 139 % 64 = 11.
                ASSERT_EQ(entity->componentBits(static_cast<std::size_t>(i) / 64) >> (i % 64) & 1,
                          entity->HasComponent(i) ? 1u : 0u);
            }
        }
    }
    // Guards against a run in which the observed groups never changed.
    EXPECT_GT(observer.added, 0);
    EXPECT_GT(observer.removed, 0);
    groups[2]->RemoveObserver(observer);
    groups[4]->RemoveObserver(observer);
}

TEST(GroupMembership, BitsBeyondTheContextReadAsClear) {
    WideContext context;
    WideEntity* e = context.CreateEntity();
    e->AddComponent(139, e->CreateComponent<Mark>(139));
    // Index 139 is bit 11 of the third word, which starts at 128.
    EXPECT_EQ(e->componentBits(2), std::uint64_t{1} << (139 - 128));
    EXPECT_EQ(e->componentBits(3), 0u);
    EXPECT_EQ(e->componentBits(1000), 0u);
    // A matcher over indices this context does not have matches nothing.
    EXPECT_FALSE(WideMatcher::AllOf({139, 500}).Matches(*e));
}

// With no other holder left after Destroy, the entity goes straight back for reuse. Index 130 is
// in no group's matcher and lies in another word than 5, so clearing only what groups look at
// would leave it set.
TEST(GroupMembership, ReusedEntitiesStartWithNoComponents) {
    WideContext context;
    auto& group = context.GetGroup(WideMatcher::AllOf({5}));
    WideEntity* e = context.CreateEntity();
    e->AddComponent(5, e->CreateComponent<Mark>(5));
    e->AddComponent(130, e->CreateComponent<Mark>(130));
    e->Destroy();
    WideEntity* again = context.CreateEntity();
    // The remaining checks mean something only if this is the same object, so the test stops here
    // otherwise.
    ASSERT_EQ(again, e);
    EXPECT_EQ(again->componentBits(0), 0u);
    EXPECT_EQ(again->componentBits(2), 0u);
    EXPECT_EQ(group.count(), 0u);
    again->AddComponent(5, again->CreateComponent<Mark>(5));
    EXPECT_TRUE(group.ContainsEntity(*again));
}

} // namespace
} // namespace ecs_test
