#include "Engine/Core/GameObject.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Sources/Utils/Vfx/PoolableVfx.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.1f;

// An effect template (a one-second emission of particles living two) spawned
// through the gameplay pool.
class PoolableVfxTest : public ::testing::Test, protected Testing::BridgeWorld {
protected:
    PoolableVfxTest() {
        template_.SetActive(false);
        auto& system = template_.AddComponent<engine::ParticleSystem>();
        system.looping = false;
        system.duration = 1.0f;
        system.startLifetime = 2.0f;
        system.playOnAwake = false;
        template_.AddComponent<PoolableVfx>();
    }

    PoolableVfx& Spawn(PoolableVfx::DestroyMode mode, float destroyTime = 1.0f) {
        auto* original = template_.GetComponent<PoolableVfx>();
        original->destroyMode = mode;
        original->destroyTime = destroyTime;
        engine::GameObject& instance = pool_.Spawn(template_);
        auto& vfx = *instance.GetComponent<PoolableVfx>();
        vfx.Init(pool_);
        return vfx;
    }
    // Steps until the instance is back in the pool; the seconds it took, or
    // -1 when it is still out after `limit`.
    float SecondsUntilReturned(const engine::GameObject& instance, float limit = 5.0f) {
        for (int frame = 1; frame <= static_cast<int>(std::lround(limit / kFrame)); ++frame) {
            runtime.Step(kFrame);
            if (!pool_.IsSpawned(instance))
                return static_cast<float>(frame) * kFrame;
        }
        return -1.0f;
    }

    engine::GameObject& template_ = runtime.CreateGameObject("HitEffect");
    TemplateSpawnService spawner_{*container, contexts, runtime};
    GameplayObjectPoolService pool_{spawner_, contexts, runtime};
};

TEST_F(PoolableVfxTest, EachModeReturnsTheEffectAtItsTime) {
    using Mode = PoolableVfx::DestroyMode;
    struct Case {
        const char* name;
        Mode mode;
        float destroyTime;
        float expected; // seconds, -1: never
    };
    for (const Case& c : {
             Case{"do not destroy", Mode::DoNotDestroy, 0.5f, -1.0f},
             Case{"after the emission, not the last particle", Mode::DestroyOnParticleSystemFinished, 3.0f, 1.0f},
             Case{"after a fixed time", Mode::DestroyAfterTime, 0.5f, 0.5f},
         }) {
        PoolableVfx& vfx = Spawn(c.mode, c.destroyTime);
        ASSERT_NE(vfx.particleSystem(), nullptr) << c.name;
        EXPECT_TRUE(vfx.particleSystem()->isEmitting()) << c.name << ": plays on spawn";
        engine::GameObject& instance = vfx.gameObject();
        EXPECT_NEAR(SecondsUntilReturned(instance), c.expected, 1e-3f) << c.name;
        if (pool_.IsSpawned(instance))
            pool_.Despawn(instance);
    }
}

TEST_F(PoolableVfxTest, WithoutAParticleSystemATimedEffectStillReturns) {
    runtime.DestroyImmediate(*template_.GetComponent<engine::ParticleSystem>());
    PoolableVfx& vfx = Spawn(PoolableVfx::DestroyMode::DestroyAfterTime, 0.3f);
    EXPECT_EQ(vfx.particleSystem(), nullptr);
    EXPECT_NEAR(SecondsUntilReturned(vfx.gameObject()), 0.3f, 1e-3f);
}

TEST_F(PoolableVfxTest, FollowingAnEntityStopsWithItAndReturnsLater) {
    PoolableVfx& vfx = Spawn(PoolableVfx::DestroyMode::DoNotDestroy, 0.5f);
    GameEntity* enemy = contexts.game().CreateEntity();
    ASSERT_TRUE(enemy->hasEntityId());
    vfx.ConnectWithEntityLifecycle(enemy);
    EXPECT_EQ(vfx.destroyMode, PoolableVfx::DestroyMode::StopWithEntityAndDestroyDelayed);
    runtime.Step(kFrame);
    EXPECT_TRUE(vfx.particleSystem()->isEmitting()) << "the entity lives";

    enemy->Destroy();
    runtime.Step(kFrame);
    EXPECT_FALSE(vfx.particleSystem()->isEmitting()) << "stopped in the next frame";
    EXPECT_TRUE(vfx.particleSystem()->isPlaying()) << "living particles finish";
    EXPECT_NEAR(SecondsUntilReturned(vfx.gameObject()), 0.5f, 1e-3f);

    // Spawned again without a new connection: the mode stays, the empty
    // reference is not valid, so it goes back destroyTime after its first frame.
    engine::GameObject& again = pool_.Spawn(template_);
    EXPECT_EQ(&again, &vfx.gameObject()) << "the same instance";
    EXPECT_NEAR(SecondsUntilReturned(again), 0.6f, 1e-3f);
}

} // namespace
} // namespace Ostrel
