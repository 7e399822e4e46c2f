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
    engine::Runtime runtime;
    Contexts contexts;
    DestroyedGameEntitiesCleanupSystem gameSweep{contexts};
};

TEST_F(DestroyedSweepTest, PlainEntitiesOfEveryContextGoInTheirSweep) {
    DestroyedMetaEntitiesCleanupSystem metaSweep{contexts};
    DestroyedUiEntitiesCleanupSystem uiSweep{contexts};
    DestroyedInputEntitiesCleanupSystem inputSweep{contexts};
    GameEntity* game = contexts.game().CreateEntity();
    GameEntity* kept = contexts.game().CreateEntity();
    MetaEntity* meta = contexts.meta().CreateEntity();
    UiEntity* ui = contexts.ui().CreateEntity();
    InputEntity* input = contexts.input().CreateEntity();
    game->isDestroyed(true);
    meta->isDestroyed(true);
    ui->isDestroyed(true);
    input->isDestroyed(true);

    gameSweep.Cleanup();
    metaSweep.Cleanup();
    uiSweep.Cleanup();
    inputSweep.Cleanup();

    EXPECT_FALSE(game->isEnabled());
    EXPECT_FALSE(meta->isEnabled());
    EXPECT_FALSE(ui->isEnabled());
    EXPECT_FALSE(input->isEnabled());
    EXPECT_TRUE(kept->isEnabled());
    EXPECT_EQ(contexts.game().count(), 1u);
}

TEST_F(DestroyedSweepTest, FlaggingTwiceBeforeTheSweepDestroysOnce) {
    GameEntity* entity = contexts.game().CreateEntity();
    entity->isDestroyed(true);
    entity->isDestroyed(true);
    EXPECT_NO_THROW(gameSweep.Cleanup());
    EXPECT_FALSE(entity->isEnabled());
    EXPECT_NO_THROW(gameSweep.Cleanup());
}

TEST_F(DestroyedSweepTest, SceneBoundEntityWaitsForItsObjectAndRepeatedRequestsAreHarmless) {
    engine::GameObject& object = runtime.CreateGameObject("Bound");
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddSceneObject(&object);
    entity->isDestroyed(true);

    // Three fixed steps of one frame meet the entity three times.
    gameSweep.Cleanup();
    gameSweep.Cleanup();
    gameSweep.Cleanup();
    EXPECT_TRUE(entity->isEnabled()) << "the entity lives until its object goes";
    EXPECT_TRUE(object.destroyRequested());

    const engine::Ref<engine::GameObject> handle(&object);
    runtime.Step(0.02f);
    EXPECT_FALSE(handle) << "destroyed at the end of the frame";
}

TEST_F(DestroyedSweepTest, EntityWhoseObjectIsAlreadyGoneIsDestroyedAtOnce) {
    engine::GameObject& object = runtime.CreateGameObject("Gone");
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddSceneObject(&object);
    runtime.DestroyImmediate(object);
    entity->isDestroyed(true);
    gameSweep.Cleanup();
    EXPECT_FALSE(entity->isEnabled());
}

} // namespace
} // namespace Ostrel
