/*
 * Tests the life of a pooled object: made or prewarmed from a template, bound to an entity,
 * returned to an idle queue and handed out again. Spawn and Despawn are driven directly in most
 * tests, and through the main menu cleaning system and the despawn system in two others. The
 * results are read from the pool's counts, from the entity bound to the object and from the
 * counters of the poolables. Where destruction is checked, the test holds a Ref and steps the
 * runtime before reading it.
 */
#include "Sources/Features/Destroy/Systems/DestroyedGameEntitiesCleanupSystem.h"
#include "Sources/Features/GameState/Systems/CleanObjectPoolSystem.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Sources/Features/ObjectPool/Systems/ObjectPoolDespawnSystem.h"
#include "Sources/Features/ObjectPool/Views/PersistentObjectPoolContainer.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace Ostrel {
namespace {

using Testing::BridgeWorld;
using Testing::CallLog;
using Testing::RecordingPoolable;

constexpr float kFrame = 0.02f;
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// A template with a bridge, a processor and a poolable on its root and one on a child.
class ObjectPoolTest : public ::testing::Test, protected BridgeWorld {
protected:
    // The template's scale of 1.5 differs from the 3 requested in the scale test, so that test can
    // tell which of the two was applied. The child carries a second poolable to show that returns
    // and recycles reach the whole hierarchy and not just the root.
    ObjectPoolTest() {
        templateObject_.SetActive(false);
        templateObject_.AddComponent<SceneObjectEntity>();
        AddProcessor(templateObject_, "A");
        templateObject_.AddComponent<RecordingPoolable>();
        child_.transform().SetParent(&templateObject_.transform());
        child_.AddComponent<RecordingPoolable>();
        templateObject_.transform().SetLocalScale(glm::vec3(1.5f));
    }

    // Gives null when no entity is bound to the object, which the tests use as proof that a return
    // has ended the entity.
    GameEntity* EntityOf(engine::GameObject& object) {
        return ContextsExtensions::GetEntityWithSceneObject(contexts.game(),
                                                            engine::Ref<engine::GameObject>(&object));
    }
    static RecordingPoolable& RootPoolable(engine::GameObject& instance) {
        return *instance.GetComponent<RecordingPoolable>();
    }
    // Relies on the template having a single child, so the copy's child at index 0 is the one with
    // the poolable.
    static RecordingPoolable& ChildPoolable(engine::GameObject& instance) {
        return *instance.transform().GetChild(0).gameObject().GetComponent<RecordingPoolable>();
    }

    engine::GameObject& templateObject_ = runtime.CreateGameObject("Bullet");
    engine::GameObject& child_ = runtime.CreateGameObject("Trail");
    TemplateSpawnService spawner_{*container, contexts, runtime};
    GameplayObjectPoolService pool_{spawner_, contexts, runtime};
};

TEST_F(ObjectPoolTest, EnteringMainMenuEmptiesTheGameplayPoolEachTime) {
    auto system = ecs::MakeReactiveSystem<CleanObjectPoolSystem>(contexts);
    system->Init(pool_);
    engine::Ref<engine::GameObject> spawned(&pool_.Spawn(templateObject_));
    // The first object is still out, so this spawn makes a second one. The pool then has one
    // object idle and one handed out, and both kinds can be checked.
    pool_.Despawn(pool_.Spawn(templateObject_));
    ASSERT_EQ(pool_.IdleCount(templateObject_), 1u);

    contexts.meta().ReplaceGameState(GameState::Gameplay, GameState::None);
    system->Run();
    EXPECT_EQ(pool_.IdleCount(templateObject_), 1u) << "only MainMenu empties the pool";
    EXPECT_EQ(pool_.SpawnedCount(), 1u);

    contexts.meta().ReplaceGameState(GameState::MainMenu, GameState::Gameplay);
    system->Run();
    // The destroyed objects are gone only after a step, so the handle is read after it.
    runtime.Step(kFrame);
    EXPECT_EQ(pool_.IdleCount(templateObject_), 0u);
    EXPECT_EQ(pool_.SpawnedCount(), 0u);
    EXPECT_FALSE(spawned) << "objects handed out are destroyed too";

    // Entering MainMenu again while in it empties it again.
    pool_.Despawn(pool_.Spawn(templateObject_));
    ASSERT_EQ(pool_.IdleCount(templateObject_), 1u);
    // The state is replaced by the same value, so the system must react to the replacement itself
    // and not to a difference between the two states.
    contexts.meta().ReplaceGameState(GameState::MainMenu, GameState::MainMenu);
    system->Run();
    EXPECT_EQ(pool_.IdleCount(templateObject_), 0u);
}

TEST_F(ObjectPoolTest, ANewInstanceHasAPoolableEntityAndNoRecycleAReusedOneIsRecycled) {
    engine::GameObject& first = pool_.Spawn(templateObject_);
    EXPECT_TRUE(first.activeInHierarchy());
    GameEntity* entity = EntityOf(first);
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->isPoolable());
    EXPECT_EQ(RootPoolable(first).recycles, 0);
    EXPECT_EQ(ChildPoolable(first).recycles, 0);
    // The id is copied now because the entity ends with the despawn, and the later comparison
    // needs the old number.
    const int firstId = entity->entityId().value;

    pool_.Despawn(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(RootPoolable(first).returns, 1);
    EXPECT_EQ(ChildPoolable(first).returns, 1);
    EXPECT_EQ(EntityOf(first), nullptr) << "returning ends the entity at once";
    // The processor was added once and removed once by this point, so the removal came from the
    // return and did not wait for a step.
    EXPECT_EQ(*calls, (CallLog{"+A", "-A"}));
    EXPECT_EQ(pool_.IdleCount(templateObject_), 1u);

    engine::GameObject& again = pool_.Spawn(templateObject_);
    EXPECT_EQ(&again, &first);
    // Only the second spawn counts as a recycle: the counter was 0 after the object was made and
    // is 1 after its reuse.
    EXPECT_EQ(RootPoolable(again).recycles, 1);
    EXPECT_EQ(ChildPoolable(again).recycles, 1);
    GameEntity* second = EntityOf(again);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isPoolable());
    EXPECT_NE(second->entityId().value, firstId);
}

TEST_F(ObjectPoolTest, ASecondDespawnOfAReturnedObjectDoesNothing) {
    engine::GameObject& instance = pool_.Spawn(templateObject_);
    const engine::Ref<engine::GameObject> handle(&instance);
    pool_.Despawn(instance);
    // An object the pool does not know is destroyed on despawn, so the pool has to tell one that
    // already waits in its queue from a stranger. The step afterwards would bring a wrong
    // destruction to light.
    pool_.Despawn(instance);
    runtime.Step(kFrame);
    EXPECT_TRUE(handle) << "still waiting in its queue";
    EXPECT_EQ(RootPoolable(instance).returns, 1);
    // The same object comes back, so the queue still held it after the double return.
    EXPECT_EQ(&pool_.Spawn(templateObject_), &instance);
}

TEST_F(ObjectPoolTest, DespawnOfAnObjectThePoolDidNotHandOutDestroysIt) {
    engine::GameObject& stranger = runtime.CreateGameObject("Stranger");
    const engine::Ref<engine::GameObject> handle(&stranger);
    pool_.Despawn(stranger);
    runtime.Step(kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(ObjectPoolTest, ANewInstanceKeepsTheTemplateScaleAReusedOneTheRequestedScale) {
    engine::GameObject& instance =
        pool_.Spawn(templateObject_, glm::vec3(1.0f, 2.0f, 3.0f), kIdentity, glm::vec3(3.0f), nullptr, false);
    // The requested scale of 3 is not applied to a new copy, which keeps the template's 1.5, while
    // the requested position is applied.
    EXPECT_EQ(instance.transform().localScale(), glm::vec3(1.5f));
    EXPECT_EQ(instance.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    pool_.Despawn(instance);
    pool_.Spawn(templateObject_, glm::vec3(0.0f), kIdentity, glm::vec3(3.0f), nullptr, false);
    // The spawn's result is not needed: the one idle object is reused, so instance now shows the
    // second request, a scale of 3 in place of 1.5.
    EXPECT_EQ(instance.transform().localScale(), glm::vec3(3.0f));
}

TEST_F(ObjectPoolTest, SpawnUnderAParentLandsAtTheWorldOrigin) {
    engine::GameObject& parent = runtime.CreateGameObject("Parent");
    parent.transform().SetPosition({4.0f, 0.0f, 0.0f});
    engine::GameObject& instance = pool_.Spawn(templateObject_, &parent.transform(), true);
    EXPECT_EQ(instance.transform().parent(), &parent.transform());
    // The parent stands at x = 4, so the child's local x must be -4 for its world position to be
    // the origin. A small tolerance absorbs rounding in that conversion.
    EXPECT_NEAR(glm::length(instance.transform().position()), 0.0f, 1e-5f);
}

TEST_F(ObjectPoolTest, PrewarmedCopiesAreIdleUntilSpawnedThenBoundAndPoolable) {
    pool_.Prewarm(templateObject_, 2);
    // The fixture had switched the template off, so it is Prewarm that turns it on. Code that
    // prewarms must expect this side effect.
    EXPECT_TRUE(templateObject_.activeSelf()) << "the template is left active";
    EXPECT_EQ(pool_.IdleCount(templateObject_), 2u);
    EXPECT_EQ(contexts.game().count(), 0u) << "prewarmed copies have no entity";

    engine::GameObject& instance = pool_.Spawn(templateObject_);
    GameEntity* entity = EntityOf(instance);
    ASSERT_NE(entity, nullptr) << "the entity exists when Spawn returns";
    EXPECT_TRUE(entity->isPoolable());
    // A prewarmed copy counts as reused on its very first spawn, unlike a copy that Spawn makes
    // itself, whose counter stays at 0.
    EXPECT_EQ(RootPoolable(instance).recycles, 1);
    EXPECT_EQ(pool_.IdleCount(templateObject_), 1u);
    // The step lets the copy's components start. Comparing the entity pointers shows that the
    // start keeps the entity bound during Spawn.
    runtime.Step(kFrame);
    EXPECT_EQ(EntityOf(instance), entity) << "the first start creates no second entity";
}

TEST_F(ObjectPoolTest, PrewarmOfZeroCreatesNothingButAQueue) {
    // Even with a count of 0 the template is switched on, just as with a positive count.
    pool_.Prewarm(templateObject_, 0);
    EXPECT_EQ(pool_.IdleCount(templateObject_), 0u);
    EXPECT_TRUE(templateObject_.activeSelf());
}

TEST_F(ObjectPoolTest, ClearDestroysIdleAndSpawnedInstances) {
    pool_.Prewarm(templateObject_, 1);
    // This spawn uses up the prewarmed copy, so the next one has to make a new object. That gives
    // Clear one object that is out and, after the despawn, one that is idle.
    const engine::Ref<engine::GameObject> spawned(&pool_.Spawn(templateObject_));
    const engine::Ref<engine::GameObject> idle(&pool_.Spawn(templateObject_));
    pool_.Despawn(*idle);
    pool_.Clear();
    runtime.Step(kFrame);
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(idle);
    EXPECT_EQ(pool_.SpawnedCount(), 0u);
    EXPECT_EQ(pool_.IdleCount(templateObject_), 0u);
    // Clearing also ends the entity of the object that was still out, so the game context is left
    // empty.
    EXPECT_EQ(contexts.game().count(), 0u);
}

TEST_F(ObjectPoolTest, AnIdleInstanceDestroyedBehindThePoolsBackIsNeverHandedOut) {
    engine::GameObject& instance = pool_.Spawn(templateObject_);
    pool_.Despawn(instance);
    const engine::Ref<engine::GameObject> stale(&instance);
    runtime.Destroy(instance);
    runtime.Step(kFrame);
    // The only entry in the queue is dead, so the pool has to pass over it and make a new object.
    // The entity check shows that the new one is fully bound.
    engine::GameObject& fresh = pool_.Spawn(templateObject_);
    EXPECT_FALSE(stale);
    EXPECT_NE(EntityOf(fresh), nullptr);
}

TEST_F(ObjectPoolTest, TheDespawnSystemReturnsFlaggedPooledEntitiesBeforeTheSweep) {
    ObjectPoolDespawnSystem despawn(contexts);
    despawn.Init(pool_);
    DestroyedGameEntitiesCleanupSystem sweep(contexts);
    engine::GameObject& instance = pool_.Spawn(templateObject_);
    GameEntity* entity = EntityOf(instance);
    // The flag only marks the entity. The object is returned when the despawn system's Cleanup
    // runs.
    entity->isDestroyed(true);
    // The order matters: the pool takes the object back first, and the sweep then runs over what
    // is left. The checks after the step show that the object was kept for reuse and not destroyed
    // with its entity.
    despawn.Cleanup();
    sweep.Cleanup();
    EXPECT_FALSE(entity->isEnabled()) << "gone within the same step";
    runtime.Step(kFrame);
    EXPECT_FALSE(instance.activeSelf());
    EXPECT_EQ(pool_.IdleCount(templateObject_), 1u);
    EXPECT_EQ(&pool_.Spawn(templateObject_), &instance);
}

TEST_F(ObjectPoolTest, ThePersistentPoolKeepsIdleObjectsUnderItsContainer) {
    engine::GameObject& holder = runtime.CreateGameObject("PersistentObjectPoolContainer");
    PersistentObjectPoolService persistent(spawner_, contexts, runtime);
    // The container is handed over before the first spawn, since an object spawned without a
    // parent is placed under it.
    persistent.Init(holder.AddComponent<PersistentObjectPoolContainer>());
    engine::GameObject& instance = persistent.Spawn(templateObject_);
    EXPECT_EQ(instance.transform().parent(), &holder.transform());
    EXPECT_FALSE(EntityOf(instance)->isPoolable()) << "only the gameplay pool flags entities";
}

} // namespace
} // namespace Ostrel
