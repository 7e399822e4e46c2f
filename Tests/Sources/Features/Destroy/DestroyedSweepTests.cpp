/*
 * Checks how entities flagged as destroyed are removed by the cleanup system of their context. A
 * plain entity goes in the sweep itself. A game entity bound to a scene object is left alone while
 * the object exists: the sweep only asks for the object's destruction, which the runtime carries
 * out at the end of its step.
 */
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Destroy/Systems/DestroyedGameEntitiesCleanupSystem.h"
#include "Sources/Features/Destroy/Systems/DestroyedInputEntitiesCleanupSystem.h"
#include "Sources/Features/Destroy/Systems/DestroyedMetaEntitiesCleanupSystem.h"
#include "Sources/Features/Destroy/Systems/DestroyedUiEntitiesCleanupSystem.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class DestroyedSweepTest : public ::testing::Test {
protected:
    engine::Runtime runtime_;
    Contexts contexts_;
    DestroyedGameEntitiesCleanupSystem gameSweep_{contexts_};
};

TEST_F(DestroyedSweepTest, PlainEntitiesOfEveryContextGoInTheirSweep) {
    // Each context has its own sweep, so four calls are needed to clear the four flagged entities.
    DestroyedMetaEntitiesCleanupSystem metaSweep{contexts_};
    DestroyedUiEntitiesCleanupSystem uiSweep{contexts_};
    DestroyedInputEntitiesCleanupSystem inputSweep{contexts_};
    GameEntity* game = contexts_.game().CreateEntity();
    GameEntity* kept = contexts_.game().CreateEntity();
    MetaEntity* meta = contexts_.meta().CreateEntity();
    UiEntity* ui = contexts_.ui().CreateEntity();
    InputEntity* input = contexts_.input().CreateEntity();
    game->isDestroyed(true);
    meta->isDestroyed(true);
    ui->isDestroyed(true);
    input->isDestroyed(true);

    gameSweep_.Cleanup();
    metaSweep.Cleanup();
    uiSweep.Cleanup();
    inputSweep.Cleanup();

    EXPECT_FALSE(game->isEnabled());
    EXPECT_FALSE(meta->isEnabled());
    EXPECT_FALSE(ui->isEnabled());
    EXPECT_FALSE(input->isEnabled());
    // The unflagged neighbour survives the same sweep, and the count of 1 confirms that only the
    // flagged one left the context.
    EXPECT_TRUE(kept->isEnabled());
    EXPECT_EQ(contexts_.game().count(), 1u);
}

TEST_F(DestroyedSweepTest, FlaggingTwiceBeforeTheSweepDestroysOnce) {
    GameEntity* entity = contexts_.game().CreateEntity();
    entity->isDestroyed(true);
    entity->isDestroyed(true);
    EXPECT_NO_THROW(gameSweep_.Cleanup());
    EXPECT_FALSE(entity->isEnabled());
    // The second sweep finds nothing left to do; it must not trip over the entity removed by the
    // first.
    EXPECT_NO_THROW(gameSweep_.Cleanup());
}

TEST_F(DestroyedSweepTest, SceneBoundEntityWaitsForItsObjectAndRepeatedRequestsAreHarmless) {
    engine::GameObject& object = runtime_.CreateGameObject("Bound");
    GameEntity* entity = contexts_.game().CreateEntity();
    // This binding alone changes the path: destroying the entity now would leave the object
    // standing without it.
    entity->AddSceneObject(&object);
    entity->isDestroyed(true);

    // Three fixed steps of one frame meet the entity three times.
    gameSweep_.Cleanup();
    gameSweep_.Cleanup();
    gameSweep_.Cleanup();
    EXPECT_TRUE(entity->isEnabled()) << "the entity lives until its object goes";
    // Only a request so far. The repeated sweeps must neither destroy the object early nor fail
    // because it was already asked to go.
    EXPECT_TRUE(object.destroyRequested());

    // Taken while the object still exists; the handle turns false once it is gone, where the plain
    // reference could no longer be used.
    const engine::Ref<engine::GameObject> handle(&object);
    runtime_.Step(0.02f);
    EXPECT_FALSE(handle) << "destroyed at the end of the frame";
}

TEST_F(DestroyedSweepTest, EntityWhoseObjectIsAlreadyGoneIsDestroyedAtOnce) {
    engine::GameObject& object = runtime_.CreateGameObject("Gone");
    GameEntity* entity = contexts_.game().CreateEntity();
    entity->AddSceneObject(&object);
    // The object goes first and nothing here ties the entity's life to it, so the entity keeps a
    // reference to an object that is gone. Waiting for that object would never end, so the sweep
    // has to remove the entity itself.
    runtime_.DestroyImmediate(object);
    entity->isDestroyed(true);
    gameSweep_.Cleanup();
    EXPECT_FALSE(entity->isEnabled());
}

} // namespace
} // namespace Ostrel
