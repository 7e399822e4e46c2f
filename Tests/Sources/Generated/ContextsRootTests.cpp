// The root, its contexts, Feature, and the two window requests that read the entity's own root.
#include "Engine/Ecs/Errors.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Ecs/Feature.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Checks roots that each own four contexts, first on roots built inside a test and then on the
// process-wide one. A local root dies with its test, so its numbering, groups and indices start
// fresh each time. Window requests are followed from an input entity to its context's root and on
// to that root's ui index, where the window is found by reference. The shared root lives in a
// slot: reading builds one when the slot is empty, and the fixture empties it after each test, so
// no test inherits another's entities.
TEST(ContextsRoot, ContextsInOrderWithTheirNamesAndCounts) {
    Contexts contexts;
    const auto all = contexts.allContexts();
    // Asserted, not just expected, because the indexing below would read past the end of a shorter
    // array.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], &contexts.game());
    EXPECT_EQ(all[1], &contexts.input());
    EXPECT_EQ(all[2], &contexts.meta());
    EXPECT_EQ(all[3], &contexts.ui());
    EXPECT_EQ(contexts.meta().ToString(), "Meta");
    EXPECT_EQ(contexts.game().name(), "Game");
    EXPECT_EQ(contexts.input().totalComponents(), 56);
    // This 56 is the ui count and the one above is the input count; they are separate tables that
    // may drift apart.
    EXPECT_EQ(contexts.ui().contextInfo().componentNames.size(), 56u);
    EXPECT_EQ(contexts.game().contextInfo().componentTypes.size(), 119u);
}

TEST(ContextsRoot, AllContextsIsANewArrayOnEveryRead) {
    Contexts contexts;
    auto first = contexts.allContexts();
    // Clears slot 0 of the local array only; the next read must still start with the game context.
    first[0] = nullptr;
    EXPECT_EQ(contexts.allContexts()[0], &contexts.game());
}

TEST(ContextsRoot, EveryContextNumbersItsEntitiesFromZero) {
    Contexts contexts;
    EXPECT_EQ(contexts.game().count(), 0u);
    // The expected numbers are meta 0, game 0, game 1, ui 0, input 0. One counter shared by the
    // contexts would give 0 to 4 instead.
    EXPECT_EQ(contexts.meta().CreateEntity()->creationIndex(), 0);
    EXPECT_EQ(contexts.game().CreateEntity()->creationIndex(), 0);
    EXPECT_EQ(contexts.game().CreateEntity()->creationIndex(), 1);
    EXPECT_EQ(contexts.ui().CreateEntity()->creationIndex(), 0);
    EXPECT_EQ(contexts.input().CreateEntity()->creationIndex(), 0);
}

TEST(ContextsRoot, FourteenIndicesUnderTheirNames) {
    Contexts contexts;
    // An index name is unique only within its context: EntityId, SceneObject and SmartReference
    // each appear under two contexts, so the fourteen rows use eleven names.
    const std::vector<std::pair<ecs::ContextBase*, const char*>> indices{
        {&contexts.input(), Contexts::Action},
        {&contexts.game(), Contexts::Collider},
        {&contexts.game(), Contexts::EntityId},
        {&contexts.meta(), Contexts::EntityId},
        {&contexts.game(), Contexts::SceneObject},
        {&contexts.ui(), Contexts::SceneObject},
        {&contexts.ui(), Contexts::PanelButton},
        {&contexts.ui(), Contexts::ParentContainer},
        {&contexts.game(), Contexts::SmartReference},
        {&contexts.ui(), Contexts::SmartReference},
        {&contexts.ui(), Contexts::OstrelPanelIndexPrimaryEntityIndex},
        {&contexts.input(), Contexts::TouchId},
        {&contexts.input(), Contexts::TouchType},
        {&contexts.meta(), Contexts::ZoneList}};
    for (const auto& [context, name] : indices) {
        EXPECT_EQ(context->GetEntityIndex(name).name(), name) << context->name() << " " << name;
    }
    // The loop compares each index with the same constant used to find it, so it would not notice
    // a changed text. This line pins the characters themselves.
    EXPECT_STREQ(Contexts::OstrelPanelIndexPrimaryEntityIndex, "OstrelPanelIndexPrimaryEntityIndex");
    // TouchId is registered on input only. Asking a context for a name it lacks throws instead of
    // giving an empty index.
    EXPECT_THROW(contexts.meta().GetEntityIndex(Contexts::TouchId), ecs::ContextError);
}

TEST(ContextsRoot, ResetRestartsNumberingAndKeepsGroupsAndIndices) {
    Contexts contexts;
    GameEntity* entity = contexts.game().CreateEntity();
    // Two entities bring the counter to 2, so the 0 expected after the reset can only come from a
    // restart.
    contexts.game().CreateEntity();
    entity->AddHealth(1);
    // The reference is held across the reset. The same group object must first read empty and then
    // pick up the new entity, so systems may keep their groups.
    auto& group = contexts.game().GetGroup(GameMatcher::Health());
    contexts.Reset();
    EXPECT_EQ(contexts.game().count(), 0u);
    EXPECT_EQ(group.count(), 0u);
    GameEntity* next = contexts.game().CreateEntity();
    EXPECT_EQ(next->creationIndex(), 0);
    next->AddHealth(2);
    EXPECT_TRUE(group.ContainsEntity(*next));
    // A lookup by key 7 shows that the index still listens to the context after the reset.
    next->AddEntityId(7);
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(contexts.game(), 7), next);
}

TEST(ContextsRoot, ResetRefusedWhileADestroyedEntityIsRetainedElsewhere) {
    Contexts contexts;
    GameEntity* kept = contexts.game().CreateEntity();
    contexts.game().CreateEntity();
    int owner = 0;
    // The address of a local serves as the owner token; the same token is handed back in the
    // Release below.
    kept->Retain(&owner);
    // The refusal comes after the entities are destroyed, so a throwing Reset is not undone: the
    // game context is left empty, with its counter still at 2.
    EXPECT_THROW(contexts.Reset(), ecs::ContextError);
    EXPECT_EQ(contexts.game().count(), 0u) << "every entity is destroyed by then";
    EXPECT_EQ(contexts.game().creationIndex(), 2) << "the numbering is kept";
    // Input had no entities before, so its first one gets 0 and the context remains usable after
    // the throw.
    EXPECT_EQ(contexts.input().CreateEntity()->creationIndex(), 0);
    kept->Release(&owner);
}

TEST(ContextsRoot, FeatureWithAndWithoutANameAreEqualEmptyGroups) {
    Feature named("Named");
    Feature plain;
    EXPECT_EQ(named.name(), "Named");
    EXPECT_TRUE(plain.name().empty());
    EXPECT_TRUE(named.executeSystems().empty());
    EXPECT_TRUE(plain.executeSystems().empty());
    EXPECT_TRUE(named.initializeSystems().empty() && named.cleanupSystems().empty() &&
                named.tearDownSystems().empty());
    // The nested group counts as one system in each list, even though it holds no systems itself:
    // the lists read 0 before and 1 after.
    named.Add(plain);
    EXPECT_EQ(named.executeSystems().size(), 1u) << "a nested group takes part in every pass";
    EXPECT_EQ(named.cleanupSystems().size(), 1u);
}

// Two roots whose ui contexts both hold a window under the same reference: each
// input entity finds the window of its own root.
TEST(ContextsRoot, WindowRequestsLookInTheUiContextOfTheEntitysOwnRoot) {
    // Both windows share one reference object on purpose. The key alone cannot tell them apart, so
    // only the choice of root decides which one is found.
    auto reference = std::make_shared<Ostrel::SmartReference>();
    Contexts first;
    Contexts second;
    UiEntity* firstWindow = first.ui().CreateEntity();
    firstWindow->AddSmartReference(reference);
    UiEntity* secondWindow = second.ui().CreateEntity();
    secondWindow->AddSmartReference(reference);

    InputEntity* request = second.input().CreateEntity();
    request->AddWindowOpenRequest(reference);
    // A lookup through the first root would give firstWindow here, and one through an unrelated
    // root would give null.
    EXPECT_EQ(request->windowOpenRequest().value, secondWindow);
    request->AddWindowCloseRequest(reference);
    EXPECT_EQ(request->windowCloseRequest().value, secondWindow);

    // The same key asked from the other root must give the other window, which rules out a lookup
    // that simply takes the latest holder.
    InputEntity* other = first.input().CreateEntity();
    other->AddWindowOpenRequest(reference);
    EXPECT_EQ(other->windowOpenRequest().value, firstWindow);
    EXPECT_EQ(Contexts::RootOf(first.meta()), &first);
    EXPECT_EQ(Contexts::RootOf(second.game()), &second);
}

TEST(ContextsRoot, WindowRequestOfAnEntityOutsideAnyRootIsRefused) {
    // A context built by itself belongs to no root, so there is no ui context in which a window
    // could be looked up.
    InputContext standalone;
    InputEntity* request = standalone.CreateEntity();
    EXPECT_EQ(Contexts::RootOf(standalone), nullptr);
    EXPECT_THROW(request->AddWindowOpenRequest(std::make_shared<Ostrel::SmartReference>()), std::logic_error);
    EXPECT_THROW(request->AddWindowCloseRequest(std::make_shared<Ostrel::SmartReference>()),
                 std::logic_error);
    // The refusal happens before the component is attached, so no request without a resolved root
    // is left on the entity.
    EXPECT_FALSE(request->hasWindowOpenRequest());
    EXPECT_FALSE(request->hasWindowCloseRequest());
}

// Tests of the process-wide root: the only ones that touch sharedInstance.
class SharedRootTest : public testing::Test {
protected:
    // The framework runs this after a failed assertion too, so a failing test does not pass its
    // root on to the next.
    void TearDown() override { Contexts::sharedInstance(nullptr); }
};

TEST_F(SharedRootTest, BuiltOnFirstReadWithItsIndicesAndKept) {
    // Empties the slot first, in case something earlier in the process has already built a root.
    Contexts::sharedInstance(nullptr);
    Contexts& root = Contexts::sharedInstance();
    EXPECT_EQ(&Contexts::sharedInstance(), &root);
    EXPECT_EQ(root.ui().GetEntityIndex(Contexts::OstrelPanelIndexPrimaryEntityIndex).name(),
              "OstrelPanelIndexPrimaryEntityIndex");
    EXPECT_EQ(root.game().count(), 0u);
}

TEST_F(SharedRootTest, EmptyingTheSlotBuildsANewRootAndKeepsTheOldOneAlive) {
    Contexts& first = Contexts::sharedInstance();
    GameEntity* entity = first.game().CreateEntity();
    Contexts::sharedInstance(nullptr);
    Contexts& second = Contexts::sharedInstance();
    // The old root is still alive and keeps its address occupied, so a different address does mean
    // a second root.
    EXPECT_NE(&second, &first);
    EXPECT_TRUE(entity->isEnabled()) << "the replaced root is still alive";
    EXPECT_EQ(second.game().CreateEntity()->creationIndex(), 0);
}

TEST_F(SharedRootTest, WindowRequestWithAKnownReference) {
    Contexts& root = Contexts::sharedInstance();
    auto reference = std::make_shared<Ostrel::SmartReference>();
    UiEntity* window = root.ui().CreateEntity();
    // The window needs its reference before the request is added, because the request stores the
    // entity found at that moment.
    window->AddSmartReference(reference);
    InputEntity* request = root.input().CreateEntity();
    request->AddWindowOpenRequest(reference);
    EXPECT_EQ(request->windowOpenRequest().value, window);
    request->AddWindowCloseRequest(reference);
    EXPECT_EQ(request->windowCloseRequest().value, window);
}

TEST_F(SharedRootTest, WindowRequestWithAnUnknownReferenceCarriesNoEntity) {
    Contexts& root = Contexts::sharedInstance();
    InputEntity* request = root.input().CreateEntity();
    request->AddWindowOpenRequest(std::make_shared<Ostrel::SmartReference>());
    ASSERT_TRUE(request->hasWindowOpenRequest());
    // An unknown reference is not an error: the request exists and carries null, so its readers
    // have to test the value.
    EXPECT_EQ(request->windowOpenRequest().value, nullptr);
    request->AddWindowCloseRequest(std::make_shared<Ostrel::SmartReference>());
    EXPECT_EQ(request->windowCloseRequest().value, nullptr);
}

} // namespace
