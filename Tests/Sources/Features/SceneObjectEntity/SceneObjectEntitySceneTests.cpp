/*
 * Boots the real game host without a display and checks how scene objects and game entities follow
 * each other through load and destruction. SetUp steps the runtime until the core scene has
 * produced a game state, loads the sample scene and steps once more. The tests then look up
 * entities by object name and expect an error-free log.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game booted headless from the content folder, then the sample scene
// loaded next to the core scene, run through the real frame loop.
class SceneObjectEntitySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_.log().AddSink(logSink_);
        host_.emplace(runtime_, GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts_});
        host_->Start();
        // At most 600 frames, which is ten seconds at 1/60, so a boot that never reaches a game
        // state ends in a failed assertion instead of a hang.
        for (int frame = 0; frame < 600 && !contexts_.meta().hasGameState(); ++frame)
            runtime_.Step(kFrame);
        ASSERT_TRUE(contexts_.meta().hasGameState()) << "the core scene's frame loop runs";
        host_->scenes().LoadScene("EntityBridgeSample");
        runtime_.Step(kFrame);
    }

    // Null means either that no object of that name was found or that no entity is bound to it.
    GameEntity* EntityOf(const char* name) {
        engine::GameObject* object = runtime_.Find(name);
        if (object == nullptr)
            return nullptr;
        return ContextsExtensions::GetEntityWithSceneObject(contexts_.game(),
                                                            engine::Ref<engine::GameObject>(object));
    }

    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    engine::Runtime runtime_;
    // Built in SetUp, once the log sink is attached. Declared last, so it is destroyed before the
    // runtime and contexts it was given.
    std::optional<GameHost> host_;
};

TEST_F(SceneObjectEntitySceneTest, ActiveObjectsBecomeGameEntitiesOnLoad) {
    GameEntity* ship = EntityOf("Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(ship->hasEntityId()) << "ids are assigned by the fixed list";
    EXPECT_EQ(ship->transform().instance.Get(), &runtime_.Find("Ship")->transform());
    EXPECT_NE(EntityOf("Buoy"), nullptr);
    EXPECT_EQ(EntityOf("Mast"), nullptr) << "a child belongs to its parent's entity";
    EXPECT_EQ(EntityOf("Drifting"), nullptr) << "inactive objects wait until they first become active";
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneObjectEntitySceneTest, AnEntityFlaggedDestroyedTakesItsObjectWithItAtTheEndOfTheFrame) {
    GameEntity* ship = EntityOf("Ship");
    ASSERT_NE(ship, nullptr);
    // Taken before the flag is set, so the test can still ask afterwards whether the object is
    // gone.
    const engine::Ref<engine::GameObject> object(runtime_.Find("Ship"));
    ship->isDestroyed(true);
    for (int frame = 0; frame < 3; ++frame)
        runtime_.Step(kFrame);
    EXPECT_FALSE(object) << "the sweep destroyed the scene object";
    // Passes for a disabled entity as well as for one that no longer has a scene object.
    EXPECT_FALSE(ship->isEnabled() && ship->hasSceneObject()) << "and its entity followed";
    EXPECT_NE(EntityOf("Buoy"), nullptr);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace Ostrel
