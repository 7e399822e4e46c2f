#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ObjectPool/Views/GameplayObjectPoolRootScene.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class GameplayObjectPoolRootSceneTest : public ::testing::Test {
protected:
    GameplayObjectPoolRootScene& Register(const char* sceneName) {
        const engine::SceneId scene = runtime.CreateScene(sceneName);
        engine::GameObject& object = runtime.CreateGameObject("PoolRoot", scene);
        auto& root = object.AddComponent<GameplayObjectPoolRootScene>();
        root.Init(contexts);
        return root;
    }

    Contexts contexts;
    engine::Runtime runtime;
};

TEST_F(GameplayObjectPoolRootSceneTest, RegistersItsSceneAndRemovesItWhenDestroyed) {
    GameplayObjectPoolRootScene& root = Register("Level");
    ASSERT_TRUE(contexts.meta().hasGameplayObjectPoolRoot());
    EXPECT_EQ(contexts.meta().gameplayObjectPoolRoot().scene, runtime.FindScene("Level"));
    runtime.DestroyImmediate(root.gameObject());
    EXPECT_FALSE(contexts.meta().hasGameplayObjectPoolRoot());
}

TEST_F(GameplayObjectPoolRootSceneTest, AReplacedRegistrationIsLeftInPlace) {
    GameplayObjectPoolRootScene& first = Register("First");
    Register("Second");
    runtime.DestroyImmediate(first.gameObject());
    ASSERT_TRUE(contexts.meta().hasGameplayObjectPoolRoot());
    EXPECT_EQ(contexts.meta().gameplayObjectPoolRoot().scene, runtime.FindScene("Second"));
}

} // namespace
} // namespace Ostrel
