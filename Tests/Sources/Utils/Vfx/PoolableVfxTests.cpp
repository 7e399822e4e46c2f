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

constexpr float kFrame = 0.125f; // exact in binary, so waits end on whole frames

// An effect template (a one-second emission of particles living two) spawned
// through the gameplay pool.
class PoolableVfxTest : public ::testing::Test, protected Testing::BridgeWorld {
protected:
    // A template of its own per mode: a pooled copy keeps the settings it was made with.
    engine::GameObject& MakeTemplate(PoolableVfx::DestroyMode mode, float destroyTime,
                                     bool withParticles = true) {
        engine::GameObject& original = runtime.CreateGameObject("HitEffect");
        original.SetActive(false);
        if (withParticles) {
            auto& system = original.AddComponent<engine::ParticleSystem>();
            system.looping = false;
            system.duration = 1.0f;
            system.startLifetime = 2.0f;
            system.playOnAwake = false;
        }
        auto& vfx = original.AddComponent<PoolableVfx>();
        vfx.destroyMode = mode;
        vfx.destroyTime = destroyTime;
        return original;
    }

    PoolableVfx& Spawn(PoolableVfx::DestroyMode mode, float destroyTime = 1.0f, bool withParticles = true) {
        engine::GameObject& instance = pool_.Spawn(MakeTemplate(mode, destroyTime, withParticles));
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
             Case{"after the emission, not the last particle", Mode::DestroyOnParticleSystemFinished, 3.0f,
                  1.0f},
             Case{"after a fixed time", Mode::DestroyAfterTime, 0.5f, 0.5f},
             Case{"after a shorter fixed time", Mode::DestroyAfterTime, 0.25f, 0.25f},
         }) {
        PoolableVfx& vfx = Spawn(c.mode, c.destroyTime);
        ASSERT_NE(vfx.particleSystem(), nullptr) << c.name;
        EXPECT_TRUE(vfx.particleSystem()->isEmitting()) << c.name << ": plays on spawn";
        engine::GameObject& instance = vfx.gameObject();
        EXPECT_NEAR(SecondsUntilReturned(instance), c.expected, 1e-3f) << c.name;
    }
}

TEST_F(PoolableVfxTest, WithoutAParticleSystemATimedEffectStillReturns) {
    PoolableVfx& vfx = Spawn(PoolableVfx::DestroyMode::DestroyAfterTime, 0.25f, false);
    EXPECT_EQ(vfx.particleSystem(), nullptr);
    EXPECT_NEAR(SecondsUntilReturned(vfx.gameObject()), 0.25f, 1e-3f);
}

TEST_F(PoolableVfxTest, FollowingAnEntityStopsWithItAndReturnsLater) {
    engine::GameObject* original = &MakeTemplate(PoolableVfx::DestroyMode::DoNotDestroy, 0.5f);
    PoolableVfx& vfx = *pool_.Spawn(*original).GetComponent<PoolableVfx>();
    vfx.Init(pool_);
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
    engine::GameObject& again = pool_.Spawn(*original);
    EXPECT_EQ(&again, &vfx.gameObject()) << "the same instance";
    EXPECT_NEAR(SecondsUntilReturned(again), 0.5f + kFrame, 1e-3f);
}

} // namespace
} // namespace Ostrel
