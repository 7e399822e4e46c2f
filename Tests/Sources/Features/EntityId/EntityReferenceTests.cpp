/*
 * Checks how entities get their ids and how a stored reference tells whether its entity is still
 * the one it was taken from. Ids follow the creation index of each context, and entity objects are
 * reused, so neither the number nor the pointer identifies an entity for good. A reference that no
 * longer holds behaves like null and reads as -1. The fixture initialises the id system before any
 * entity exists, as the tests expect ids from the first one on.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/EntityId/EntityIdExtentions.h"
#include "Sources/Features/EntityId/EntityReference.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class EntityIdTest : public ::testing::Test {
protected:
    void SetUp() override { assign_.Initialize(); }

    Contexts contexts_;
    EntityIdAssignSystem assign_{contexts_};
};

// Game and meta contexts count separately, each from its own creation index.
TEST_F(EntityIdTest, GameAndMetaEntitiesGetTheirCreationIndexInputAndUiNone) {
    GameEntity* first = contexts_.game().CreateEntity();
    GameEntity* second = contexts_.game().CreateEntity();
    MetaEntity* meta = contexts_.meta().CreateEntity();
    ASSERT_TRUE(first->hasEntityId());
    EXPECT_EQ(first->entityId().value, 0);
    EXPECT_EQ(second->entityId().value, 1);
    EXPECT_EQ(meta->entityId().value, meta->creationIndex());
    // Input and ui entities have no EntityId component at all.
    EXPECT_TRUE(contexts_.input().CreateEntity()->GetComponentIndices().empty());
    EXPECT_TRUE(contexts_.ui().CreateEntity()->GetComponentIndices().empty());

    GameEntity* found = nullptr;
    EXPECT_TRUE(EntityIdExtentions::TryGetEntityWithId(contexts_.game(), 1, found));
    EXPECT_EQ(found, second);
    // The failed lookup also resets the output, which still held the second entity from the call
    // before.
    EXPECT_FALSE(EntityIdExtentions::TryGetEntityWithId(contexts_.game(), 7, found));
    EXPECT_EQ(found, nullptr);
    MetaEntity* foundMeta = nullptr;
    EXPECT_TRUE(EntityIdExtentions::TryGetEntityWithId(contexts_.meta(), meta->entityId().value, foundMeta));
    EXPECT_EQ(foundMeta, meta);
}

// A reset restarts the creation index, so numbers from before it are given out again.
TEST_F(EntityIdTest, FirstEntityAfterAResetHasIdZero) {
    contexts_.game().CreateEntity();
    contexts_.game().CreateEntity();
    contexts_.game().Reset();
    EXPECT_EQ(contexts_.game().CreateEntity()->entityId().value, 0);
}

// Both cases store -1. The null reference equals null and -1, while the one taken from an entity
// without an id does not even equal that entity.
TEST_F(EntityIdTest, ReferenceFromNullOrFromAnEntityWithoutIdIsNeverValid) {
    const GameEntityReference fromNull(nullptr);
    EXPECT_EQ(fromNull.EntityId, -1);
    EXPECT_FALSE(fromNull.IsValid());
    EXPECT_TRUE(fromNull.Equals(static_cast<GameEntity*>(nullptr)));
    EXPECT_TRUE(fromNull.Equals(-1));

    GameEntity* bare = contexts_.game().CreateEntity();
    bare->RemoveEntityId();
    const GameEntityReference fromBare(bare);
    EXPECT_EQ(fromBare.EntityId, -1);
    EXPECT_FALSE(fromBare.IsValid());
    EXPECT_EQ(static_cast<GameEntity*>(fromBare), nullptr);
    EXPECT_FALSE(fromBare.Equals(bare));
}

TEST_F(EntityIdTest, ReferenceToALiveEntityConvertsBothWays) {
    contexts_.game().CreateEntity();
    GameEntity* entity = contexts_.game().CreateEntity();
    const GameEntityReference reference(entity);
    EXPECT_TRUE(reference.IsValid());
    EXPECT_EQ(static_cast<GameEntity*>(reference), entity);
    EXPECT_EQ(static_cast<int>(reference), 1);
    EXPECT_TRUE(reference.Equals(entity));
    EXPECT_TRUE(reference.Equals(1));
    // Id 0 belongs to the other live entity, so this tests a real neighbour and not just an unused
    // number.
    EXPECT_FALSE(reference.Equals(0));
    EXPECT_FALSE(reference.Equals(-1));
    EXPECT_FALSE(reference.Equals(static_cast<GameEntity*>(nullptr)));
}

// Once the entity is destroyed, both conversions and both comparisons treat the reference as null.
TEST_F(EntityIdTest, ReferenceIsInvalidAfterDestructionAndAcrossReuse) {
    GameEntity* entity = contexts_.game().CreateEntity();
    const GameEntityReference reference(entity);
    entity->Destroy();
    EXPECT_FALSE(reference.IsValid());
    EXPECT_EQ(static_cast<GameEntity*>(reference), nullptr);
    EXPECT_EQ(static_cast<int>(reference), -1);
    EXPECT_TRUE(reference.Equals(static_cast<GameEntity*>(nullptr)));
    EXPECT_TRUE(reference.Equals(-1));

    // The same object returns under a new creation index, so comparing pointers alone would
    // wrongly revive the reference.
    GameEntity* reused = contexts_.game().CreateEntity();
    ASSERT_EQ(reused, entity) << "the framework hands the retired object out again";
    EXPECT_FALSE(reference.IsValid());
    EXPECT_FALSE(reference.Equals(reused));
}

// The hardest case: after the reset both the pointer and the id 0 match the old entity. The
// reference must still fail, so its validity has to rest on more than those two.
TEST_F(EntityIdTest, ReferenceTakenBeforeAResetNeverValidatesTheEntityThatReusesItsNumber) {
    GameEntity* before = contexts_.game().CreateEntity();
    const GameEntityReference reference(before);
    ASSERT_EQ(reference.EntityId, 0);
    contexts_.game().Reset();
    GameEntity* after = contexts_.game().CreateEntity();
    ASSERT_EQ(after, before);
    ASSERT_EQ(after->entityId().value, 0);
    EXPECT_FALSE(reference.IsValid());
    EXPECT_FALSE(reference.Equals(0));
    EXPECT_EQ(static_cast<GameEntity*>(reference), nullptr);
}

// Repeats the reset case for the meta context, which has its own reference type.
TEST_F(EntityIdTest, MetaReferenceFollowsTheSameRules) {
    MetaEntity* entity = contexts_.meta().CreateEntity();
    const MetaEntityReference reference(entity);
    EXPECT_TRUE(reference.IsValid());
    contexts_.meta().Reset();
    contexts_.meta().CreateEntity();
    EXPECT_FALSE(reference.IsValid());
}

} // namespace
} // namespace Ostrel
