#include "Engine/Core/Runtime.h"
#include "Engine/Ui/ParticleSystem.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& MakeSystem(const std::string& name, Transform* parent = nullptr) {
        GameObject& object = runtime_.CreateGameObject(name);
        if (parent)
            object.transform().SetParent(parent, false);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.emissionRate = 10;
        system.startLifetime = 1;
        return system;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i)
            runtime_.Step(0.1f);
    }
    Runtime runtime_;
};

TEST_F(ParticleSystemTest, StoppingWithChildrenLetsTheirParticlesFinish) {
    ParticleSystem& parent = MakeSystem("Confetti");
    ParticleSystem& child = MakeSystem("Sparks", &parent.transform());
    parent.Play();
    Run(0.5f);
    EXPECT_TRUE(child.isEmitting());
    EXPECT_EQ(parent.particleCount(), 5);
    EXPECT_EQ(child.particleCount(), 5);

    parent.Stop();
    EXPECT_FALSE(parent.isEmitting());
    EXPECT_FALSE(child.isEmitting());
    EXPECT_TRUE(child.isPlaying()) << "particles already out finish";
    Run(0.5f);
    EXPECT_TRUE(child.isPlaying());
    EXPECT_EQ(child.particleCount(), 5) << "the oldest is 0.9 s old";
    Run(0.5f);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(child.isPlaying());
    EXPECT_FALSE(parent.isPlaying());
}

TEST_F(ParticleSystemTest, StopAndClearOnlyThisSystemWithoutChildren) {
    ParticleSystem& parent = MakeSystem("Burst");
    ParticleSystem& child = MakeSystem("Smoke", &parent.transform());
    parent.Play();
    Run(0.3f);
    parent.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticleSystemTest, OneShotEmitsForItsDurationAndPlaysOnAwake) {
    GameObject& object = runtime_.CreateGameObject("Pop");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.looping = false;
    system.duration = 0.5f;
    system.emissionRate = 20;
    system.startLifetime = 2;
    Run(1.0f);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_EQ(system.particleCount(), 10);
    EXPECT_TRUE(system.isPlaying());
    system.Emit(5000);
    EXPECT_EQ(system.particleCount(), system.maxParticles);
}

} // namespace
} // namespace engine
