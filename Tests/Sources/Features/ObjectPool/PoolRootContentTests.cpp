// The gameplay pool over the real content: each level scene registers itself
// as the place of the pool's objects, which go with it when the next level loads.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Starts the whole game on its real content and waits for the title screen. The host is created in
// SetUp, not in a constructor, because ASSERT macros cannot be used in constructors. It is
// declared after runtime_ and contexts_, both of which it uses, so it is destroyed before them.
class PoolRootContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_.emplace(runtime_,
                      GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts_, .seed = 3});
        host_->Start();
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::TitleScreen; }, 10.0f));
    }

    engine::DiContainer& Core() { return *host_->scenes().ContainerOf("Core"); }
    GameState State() {
        // Before any state has been set, None stands in for it, so the waiting loops can ask from
        // the very first frame.
        return contexts_.meta().hasGameState() ? contexts_.meta().gameState().current : GameState::None;
    }
    // The time is game time: 10 seconds at 1/30 are about 300 steps, however long they really
    // take. The condition is tested before each step and once more after the last, so a result
    // reached by the final step still counts.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            if (done())
                return true;
            runtime_.Step(kFrame);
        }
        return done();
    }
    void Load(int level) {
        LevelService& levels = Core().Resolve<LevelService>();
        levels.RequestLevelLoad(levels.Descriptor(ZoneListType::Default, 0, level));
        ASSERT_TRUE(StepUntil(
            [&] {
                // The state alone is not enough: when a second level is requested, the state is
                // still Gameplay from the first. The index tells the new level from the old one.
                return State() == GameState::Gameplay && contexts_.meta().hasLoadedLevel() &&
                       contexts_.meta().loadedLevel().index == level;
            },
            10.0f));
    }

    engine::Runtime runtime_;
    Contexts contexts_;
    std::optional<GameHost> host_;
};

TEST_F(PoolRootContentTest, EachLevelHoldsThePoolsObjectsAndTakesThemAlongWhenTheNextLoads) {
    Load(0);
    MetaContext& meta = contexts_.meta();
    ASSERT_TRUE(meta.hasGameplayObjectPoolRoot()) << "the level scene registers the pool's place";
    const engine::SceneId firstLevel = runtime_.activeScene();
    EXPECT_EQ(meta.gameplayObjectPoolRoot().scene, firstLevel);

    auto& pool = Core().Resolve<GameplayObjectPoolService>();
    engine::GameObject& hit = host_->scenes().Template("Templates/Effects/Hit");
    engine::GameObject& idle = pool.Spawn(hit);
    // Both objects are spawned before either is returned. Otherwise this spawn would hand out the
    // first object again and the test would follow one object instead of two.
    engine::GameObject& out = pool.Spawn(hit);
    pool.Despawn(idle);
    EXPECT_EQ(idle.scene(), firstLevel) << "idle objects wait in the level";
    const engine::Ref<engine::GameObject> idleRef(&idle);
    const engine::Ref<engine::GameObject> outRef(&out);

    Load(1);
    EXPECT_NE(runtime_.activeScene(), firstLevel);
    ASSERT_TRUE(meta.hasGameplayObjectPoolRoot());
    EXPECT_EQ(meta.gameplayObjectPoolRoot().scene, runtime_.activeScene()) << "the new level took over";
    // The pool's objects belong to the level: what waited in it and what was
    // out at the reset went with it, and the pool holds no record of either.
    EXPECT_TRUE(idleRef.IsNull());
    EXPECT_TRUE(outRef.IsNull());
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    engine::GameObject& fresh = pool.Spawn(hit);
    EXPECT_TRUE(fresh.activeSelf()) << "the next level is served new objects";
    EXPECT_EQ(fresh.scene(), runtime_.activeScene());
    pool.Despawn(fresh);
    // Only fresh is counted, so nothing of the first level's idle queue is left.
    EXPECT_EQ(pool.IdleCount(hit), 1u);
}

} // namespace
} // namespace Ostrel
