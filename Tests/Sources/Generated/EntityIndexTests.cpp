// The entity indices registered by the root and their lookups.
#include "Engine/Core/Runtime.h"
#include "Engine/Ecs/Errors.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Panels/PanelIndexPrimaryEntityIndex.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Looks entities up through the indices a root registers and changes their components in between,
// so each lookup shows whether its index followed. Single-valued lookups give one entity or null,
// and multi-valued ones give a set that may be empty. An index reacts as the component is added,
// which is why a bad key fails in the add itself. The panel index is the exception: it watches two
// components and reports a conflict where the others throw.
class EntityIndexTest : public testing::Test {
protected:
    Contexts contexts_;
    GameContext& game_ = contexts_.game();
};

TEST_F(EntityIndexTest, PrimaryKeyFollowsAddReplaceAndDestroy) {
    GameEntity* entity = game_.CreateEntity();
    entity->AddEntityId(5);
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 5), entity);
    // Replacing a key with itself must not count as a second holder: the old entry has to go
    // before the new one is entered.
    entity->ReplaceEntityId(5);
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 5), entity);
    entity->ReplaceEntityId(6);
    // After the change from 5 to 6 the old key finds nothing, so no stale entry is left behind.
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 5), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 6), entity);
    // Destroying the entity frees its key as an explicit removal would.
    entity->Destroy();
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 6), nullptr);
}

TEST_F(EntityIndexTest, SecondHolderOfAPrimaryKeyIsRefusedAndTheFirstKeepsIt) {
    GameEntity* first = game_.CreateEntity();
    first->AddEntityId(5);
    GameEntity* second = game_.CreateEntity();
    EXPECT_THROW(second->AddEntityId(5), ecs::EntityIndexError);
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 5), first);
    // The refused entity keeps its component; losing it does not take the first holder's key.
    ASSERT_TRUE(second->hasEntityId());
    // An index that erased by key alone would drop the entry for 5 here, and the lookup below
    // would give null although the first entity still holds it.
    second->RemoveEntityId();
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 5), first);
}

TEST_F(EntityIndexTest, GameAndMetaKeepSeparateEntityIdIndices) {
    GameEntity* gameEntity = game_.CreateEntity();
    MetaEntity* metaEntity = contexts_.meta().CreateEntity();
    gameEntity->AddEntityId(1);
    // The same number in another context is no conflict, since each context has an index of its
    // own.
    metaEntity->AddEntityId(1);
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 1), gameEntity);
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(contexts_.meta(), 1), metaEntity);
}

TEST_F(EntityIndexTest, MultiValuedSetIsLiveAndNeverNull) {
    InputContext& input = contexts_.input();
    // Fetched once, before a touch exists, and read again after each change: its size goes 0, 1, 2
    // and back to 1 without a new lookup.
    auto secondary = ContextsExtensions::GetEntitiesWithTouchType(input, Ostrel::TouchType::Secondary);
    EXPECT_EQ(secondary.size(), 0u);
    InputEntity* a = input.CreateEntity();
    InputEntity* b = input.CreateEntity();
    a->AddTouchType(Ostrel::TouchType::Secondary);
    // Stored under another key, so the set for Secondary stays at one member until the replace
    // below moves this entity over.
    b->AddTouchType(Ostrel::TouchType::Default);
    EXPECT_EQ(secondary.size(), 1u);
    b->ReplaceTouchType(Ostrel::TouchType::Secondary);
    EXPECT_EQ(secondary.size(), 2u);
    a->RemoveTouchType();
    std::vector<InputEntity*> members;
    EXPECT_EQ(secondary.CopyTo(members), std::vector<InputEntity*>{b});
}

TEST_F(EntityIndexTest, ParentContainerKeysOnTheEntityItself) {
    UiContext& ui = contexts_.ui();
    UiEntity* window = ui.CreateEntity();
    UiEntity* empty = ui.CreateEntity();
    UiEntity* button = ui.CreateEntity();
    UiEntity* label = ui.CreateEntity();
    // The key is the window entity's pointer, so the window itself needs no component to be found
    // as a parent.
    button->AddParentContainer(window);
    label->AddParentContainer(window);
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithParentContainer(ui, window).size(), 2u);
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithParentContainer(ui, empty).size(), 0u);
    // An entity without children gives an empty set, but null is refused as a key, so entities
    // without a parent cannot be asked for this way.
    EXPECT_THROW(ContextsExtensions::GetEntitiesWithParentContainer(ui, nullptr), std::invalid_argument);
}

TEST_F(EntityIndexTest, KeysOfOtherKinds) {
    InputEntity* action = contexts_.input().CreateEntity();
    action->AddAction(Ostrel::ActionInputType::DefaultAction, {});
    EXPECT_EQ(
        ContextsExtensions::GetEntityWithAction(contexts_.input(), Ostrel::ActionInputType::DefaultAction),
        action);
    InputEntity* touch = contexts_.input().CreateEntity();
    touch->AddTouchId(3);
    EXPECT_EQ(ContextsExtensions::GetEntityWithTouchId(contexts_.input(), 3), touch);
    MetaEntity* zoneList = contexts_.meta().CreateEntity();
    zoneList->AddZoneList(Ostrel::ZoneListType::Default, std::make_shared<Ostrel::ZoneList>());
    EXPECT_EQ(ContextsExtensions::GetEntityWithZoneList(contexts_.meta(), Ostrel::ZoneListType::Default),
              zoneList);
    // A key that nobody holds gives null in a single-valued index, so callers have to test the
    // result.
    EXPECT_EQ(ContextsExtensions::GetEntityWithZoneList(contexts_.meta(), Ostrel::ZoneListType::Undefined),
              nullptr);
}

TEST_F(EntityIndexTest, ReferenceKeysCompareByIdentityAndRefuseNull) {
    auto reference = std::make_shared<Ostrel::SmartReference>();
    UiEntity* holder = contexts_.ui().CreateEntity();
    holder->AddSmartReference(reference);
    EXPECT_EQ(ContextsExtensions::GetEntityWithSmartReference(contexts_.ui(), reference), holder);
    // Built the same way but a different object, so it finds nothing: contents play no part in the
    // comparison.
    EXPECT_EQ(ContextsExtensions::GetEntityWithSmartReference(contexts_.ui(),
                                                              std::make_shared<Ostrel::SmartReference>()),
              nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithSmartReference(game_, reference), nullptr)
        << "each context has its own";
    EXPECT_THROW(ContextsExtensions::GetEntityWithSmartReference(contexts_.ui(), nullptr),
                 std::invalid_argument);
    UiEntity* nullHolder = contexts_.ui().CreateEntity();
    // The index reads its key while the component is being added, so a null reference is refused
    // there and not only in lookups.
    EXPECT_THROW(nullHolder->AddSmartReference(nullptr), std::invalid_argument);
}

TEST_F(EntityIndexTest, SceneObjectKeyStaysTheSameAfterTheObjectIsGone) {
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateGameObject("Ship");
    engine::Ref<engine::GameObject> ref(object);
    GameEntity* entity = game_.CreateEntity();
    entity->AddSceneObject(ref);
    EXPECT_EQ(ContextsExtensions::GetEntityWithSceneObject(game_, ref), entity);
    runtime.DestroyImmediate(object);
    // The key must not turn into null when its object dies. Otherwise the removal below could not
    // find the entry it has to erase.
    EXPECT_EQ(ContextsExtensions::GetEntityWithSceneObject(game_, ref), entity);
    entity->RemoveSceneObject();
    EXPECT_EQ(ContextsExtensions::GetEntityWithSceneObject(game_, ref), nullptr);
    // A handle that never had an object is refused, unlike the one above whose object is gone.
    EXPECT_THROW(ContextsExtensions::GetEntityWithSceneObject(game_, engine::Ref<engine::GameObject>()),
                 std::invalid_argument);
}

TEST_F(EntityIndexTest, PanelIndexNeedsBothPanelAndIndex) {
    UiContext& ui = contexts_.ui();
    UiEntity* panel = ui.CreateEntity();
    panel->AddIndex(2);
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(ui, 2), nullptr) << "no Panel flag yet";
    // The flag completes the pair and brings the entity into the index; the second panel below
    // gets the two in the opposite order.
    panel->isPanel(true);
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(ui, 2), panel);
    panel->ReplaceIndex(3);
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(ui, 2), nullptr);
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(ui, 3), panel);
    UiEntity* other = ui.CreateEntity();
    other->isPanel(true);
    // A second panel under a held index is a content mistake: reported, kept out, not thrown.
    EXPECT_NO_THROW(other->AddIndex(3));
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(ui, 3), panel);
    // Fetched by its concrete type, because the conflict text belongs to this index class.
    const auto& index = ui.GetEntityIndexAs<Ostrel::PanelIndexPrimaryEntityIndex>(
        Contexts::OstrelPanelIndexPrimaryEntityIndex);
    EXPECT_NE(index.lastConflict().find("index 3"), std::string::npos) << index.lastConflict();
    // Losing the flag alone is enough to leave the index. The second panel still has both Panel
    // and Index 3, but it does not move up into the freed key, so the lookup gives null.
    panel->isPanel(false);
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(ui, 3), nullptr);
}

TEST_F(EntityIndexTest, AfterAResetLookupsAreEmpty) {
    GameEntity* entity = game_.CreateEntity();
    entity->AddEntityId(0);
    InputEntity* touch = contexts_.input().CreateEntity();
    touch->AddTouchType(Ostrel::TouchType::Default);
    contexts_.Reset();
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 0), nullptr);
    // The multi-valued index is emptied as well, not just the one with primary keys.
    EXPECT_EQ(
        ContextsExtensions::GetEntitiesWithTouchType(contexts_.input(), Ostrel::TouchType::Default).size(),
        0u);
    GameEntity* next = game_.CreateEntity();
    EXPECT_EQ(next->creationIndex(), 0);
    // Uses key 0 again. An entry left from before the reset would make this add throw as a second
    // holder.
    next->AddEntityId(0);
    EXPECT_EQ(ContextsExtensions::GetEntityWithEntityId(game_, 0), next)
        << "indices still work after a reset";
}

} // namespace
