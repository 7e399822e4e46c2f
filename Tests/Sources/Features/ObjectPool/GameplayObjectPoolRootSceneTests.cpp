/*
 * Checks that a pool root puts its scene into the meta context on Init and takes it out again when
 * its object is destroyed, unless another root has taken its place by then.
 */
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ObjectPool/Views/GameplayObjectPoolRootScene.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class GameplayObjectPoolRootSceneTest : public ::testing::Test {
protected:
    // Each root gets a scene of its own, so the registered scene tells which root is in effect.
    GameplayObjectPoolRootScene& Register(const char* sceneName) {
        const engine::SceneId scene = runtime_.CreateScene(sceneName);
        engine::GameObject& object = runtime_.CreateGameObject("PoolRoot", scene);
        auto& root = object.AddComponent<GameplayObjectPoolRootScene>();
        root.Init(contexts_);
        return root;
    }

    Contexts contexts_;
    engine::Runtime runtime_;
};

TEST_F(GameplayObjectPoolRootSceneTest, RegistersItsSceneAndRemovesItWhenDestroyed) {
    GameplayObjectPoolRootScene& root = Register("Level");
    ASSERT_TRUE(contexts_.meta().hasGameplayObjectPoolRoot());
    EXPECT_EQ(contexts_.meta().gameplayObjectPoolRoot().scene, runtime_.FindScene("Level"));
    runtime_.DestroyImmediate(root.gameObject());
    EXPECT_FALSE(contexts_.meta().hasGameplayObjectPoolRoot());
}

TEST_F(GameplayObjectPoolRootSceneTest, AReplacedRegistrationIsLeftInPlace) {
    GameplayObjectPoolRootScene& first = Register("First");
    Register("Second");
    // The second root has already replaced the entry, so the end of the first must not remove it.
    runtime_.DestroyImmediate(first.gameObject());
    ASSERT_TRUE(contexts_.meta().hasGameplayObjectPoolRoot());
    EXPECT_EQ(contexts_.meta().gameplayObjectPoolRoot().scene, runtime_.FindScene("Second"));
}

} // namespace
} // namespace Ostrel
