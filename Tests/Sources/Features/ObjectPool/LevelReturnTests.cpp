/*
 * Checks what the gameplay pool does with objects still handed out when a context is reset, and
 * with a running tween whose object is returned. The fixture ties the pool to the context service,
 * so a reset of the game context reaches it without a direct call, and to the tween manager, so
 * that a despawn can end a flight. Destruction moves on through runtime.Step and tweens through
 * tweens_.Update, so each test sets its own pace.
 */
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Utils/VxEngineExtensions.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace Ostrel {
namespace {

using Testing::BridgeWorld;

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

class LevelReturnTest : public ::testing::Test, protected BridgeWorld {
protected:
    LevelReturnTest() {
        templateObject_.SetActive(false);
        templateObject_.AddComponent<SceneObjectEntity>();
        pool_.SetTweens(&tweens_);
        pool_.Init(contextService_);
        tweens_.SetDefaultEase(engine::tween::Ease::Linear);
    }

    engine::GameObject& templateObject_ = runtime.CreateGameObject("Harpoon");
    engine::GameObject& levelRoot_ = runtime.CreateGameObject("Ship");
    // Members are built in the order they are declared: the pool takes spawner_, so spawner_ has
    // to stay above it.
    TemplateSpawnService spawner_{*container, contexts, runtime};
    GameplayObjectPoolService pool_{spawner_, contexts, runtime};
    engine::tween::TweenManager tweens_;
    ContextService contextService_{runtime.log()};
};

TEST_F(LevelReturnTest, AtTheResetEveryObjectStillOutComesBackAndTheUnloadedAreForgotten) {
    engine::GameObject& hooked = pool_.Spawn(templateObject_, {1.0f, 0.0f, 0.0f}, kIdentity, glm::vec3(1.0f),
                                             &levelRoot_.transform(), false);
    engine::GameObject& flying = pool_.Spawn(templateObject_);
    engine::GameObject& unloaded = pool_.Spawn(templateObject_, glm::vec3(0.0f), kIdentity, glm::vec3(1.0f),
                                               &levelRoot_.transform(), false);
    engine::GameObject& idleUnloaded = pool_.Spawn(templateObject_);
    pool_.Despawn(idleUnloaded);
    // The level scene goes first, with what was parented into it.
    runtime.Destroy(unloaded);
    runtime.Destroy(idleUnloaded);
    runtime.Step(0.02f);
    // Four spawns less one despawn give 3. The destroyed "unloaded" still counts as handed out,
    // because destroying an object does not lower the count by itself.
    ASSERT_EQ(pool_.SpawnedCount(), 3u);

    ASSERT_TRUE(contextService_.ResetContext(contexts.game()));
    EXPECT_EQ(pool_.SpawnedCount(), 0u);
    // The two are hooked and flying. Of the destroyed ones, idleUnloaded was already in the queue
    // and unloaded was still out, and neither is counted.
    EXPECT_EQ(pool_.IdleCount(templateObject_), 2u) << "the destroyed are not kept as idle";
    EXPECT_FALSE(hooked.activeSelf());
    EXPECT_FALSE(flying.activeSelf());
    EXPECT_EQ(levelRoot_.transform().childCount(), 0u);
    // The next spawns reuse the two returned objects and make no new one.
    engine::GameObject& again = pool_.Spawn(templateObject_);
    EXPECT_TRUE(&again == &hooked || &again == &flying);
}

TEST_F(LevelReturnTest, AResetOfAnotherContextLeavesThePoolAlone) {
    pool_.Spawn(templateObject_);
    ASSERT_TRUE(contextService_.ResetContext(contexts.ui()));
    EXPECT_EQ(pool_.SpawnedCount(), 1u);
}

TEST_F(LevelReturnTest, AnObjectReturnedMidFlightStopsMoving) {
    engine::GameObject& harpoon =
        pool_.Spawn(templateObject_, glm::vec3(0.0f), kIdentity, glm::vec3(1.0f), nullptr, false);
    engine::tween::Tween flight = VxEngineExtensions::TweenVectorJump(
        tweens_, harpoon.transform(), {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f, 1.0f);
    int arrived = 0;
    flight.OnComplete([&arrived] { ++arrived; });
    // The flight is cut off part-way: had it gone on, the later update of 1.0 would move the
    // object further and count an arrival.
    tweens_.Update(0.25f, 0.25f);
    pool_.Despawn(harpoon);
    const glm::vec3 where = harpoon.transform().position();
    tweens_.Update(1.0f, 1.0f);
    EXPECT_FALSE(flight.IsActive());
    // The tween is ended without being completed, so its callback does not run.
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(harpoon.transform().position(), where);
}

} // namespace
} // namespace Ostrel
