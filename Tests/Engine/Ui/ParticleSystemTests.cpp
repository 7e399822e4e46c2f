/*
 * Advances a Runtime in steps of 0.1 s and checks how many particles are alive and whether a
 * system is emitting or playing. A system that has stopped emitting still counts as playing while
 * it has particles, and several tests rest on that difference. MakeSystem gives a system that
 * waits for Play or Emit, and Run turns seconds into steps.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& MakeSystem(const std::string& name, Transform* parent = nullptr) {
        GameObject& object = runtime_.CreateGameObject(name);
        if (parent)
            object.transform().SetParent(parent, false);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        // Set before the first step, so the tests decide when a system starts.
        system.playOnAwake = false;
        // Ten a second at steps of 0.1 s means one new particle a step, each living for ten steps,
        // so counts can be read off the elapsed time.
        system.emissionRate = 10;
        system.startLifetime = 1;
        return system;
    }
    void Run(float seconds) {
        // Rounding to the nearest step keeps a product just below a whole number from losing one:
        // 1.2 s is 12 steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i)
            runtime_.Step(0.1f);
    }
    Runtime runtime_;
};

TEST_F(ParticleSystemTest, StoppingWithChildrenLetsTheirParticlesFinish) {
    ParticleSystem& parent = MakeSystem("Confetti");
    ParticleSystem& child = MakeSystem("Sparks", &parent.transform());
    // Only the parent is told to play, yet the child must start as well.
    parent.Play();
    Run(0.5f);
    EXPECT_TRUE(child.isEmitting());
    EXPECT_EQ(parent.particleCount(), 5);
    EXPECT_EQ(child.particleCount(), 5);

    // Without arguments Stop reaches the children and lets living particles run out.
    parent.Stop();
    EXPECT_FALSE(parent.isEmitting());
    EXPECT_FALSE(child.isEmitting());
    EXPECT_TRUE(child.isPlaying()) << "particles already out finish";
    Run(0.5f);
    EXPECT_TRUE(child.isPlaying());
    EXPECT_EQ(child.particleCount(), 5) << "the oldest is 0.9 s old";
    // At 1.5 s even the last particle, born in the step that ended at 0.5 s, has reached its
    // lifetime of 1 s.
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
    // The false keeps the child out of it: the child was started by its parent's Play but goes on
    // emitting.
    parent.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticleSystemTest, OneShotEmitsForItsDurationAndPlaysOnAwake) {
    GameObject& object = runtime_.CreateGameObject("Pop");
    // MakeSystem is not used because it turns playOnAwake off; here no Play is called and the
    // default has to start the system.
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.looping = false;
    system.duration = 0.5f;
    system.emissionRate = 20;
    system.startLifetime = 2;
    Run(1.0f);
    EXPECT_FALSE(system.isEmitting());
    // 20 a second for 0.5 s gives 10. At 1 s none has reached its lifetime of 2 s, so the system
    // still plays although it no longer emits.
    EXPECT_EQ(system.particleCount(), 10);
    EXPECT_TRUE(system.isPlaying());
    // Emit works after the timed emission has ended, and the cap holds for the total: 10 + 5000 is
    // cut to maxParticles.
    system.Emit(5000);
    EXPECT_EQ(system.particleCount(), system.maxParticles);
}

TEST_F(ParticleSystemTest, BurstsFireOnTheirCycleTimes) {
    struct Case {
        const char* name;
        ParticleBurst burst;
        std::vector<int> countsEachTenth; // after each 0.1 s step
    };
    for (const Case& c : {
             // The values of a burst are its time, the particles per cycle, the number of cycles
             // and the gap between them. A cycle due exactly at the end of a step comes out in the
             // next one: with a gap of 0.2 s the second cycle shows after 0.3 s. A burst at 0.15 s
             // falls inside the second step.
             Case{"three at the start", {0.0f, 3, 1, 0.0f}, {3, 3, 3, 3}},
             Case{"one a cycle, 0.2 s apart", {0.0f, 1, 3, 0.2f}, {1, 1, 2, 2, 3, 3}},
             Case{"two at 0.15 s", {0.15f, 2, 1, 0.0f}, {0, 2, 2}},
         }) {
        ParticleSystem& system = MakeSystem(c.name);
        // No steady emission, no looping and a lifetime longer than the case: the count is then
        // the sum of the bursts so far.
        system.emissionRate = 0;
        system.looping = false;
        system.startLifetime = 5;
        system.bursts = {c.burst};
        system.Play();
        // Read before the first step, while no cycle has fired yet.
        EXPECT_EQ(system.pendingBurstCycles(), c.burst.cycleCount) << c.name;
        std::vector<int> counts;
        for (std::size_t i = 0; i < c.countsEachTenth.size(); ++i) {
            runtime_.Step(0.1f);
            counts.push_back(system.particleCount());
        }
        EXPECT_EQ(counts, c.countsEachTenth) << c.name;
        EXPECT_EQ(system.pendingBurstCycles(), 0) << c.name;
    }
}

TEST_F(ParticleSystemTest, ALoopingSystemFiresItsBurstsAgainEachCycle) {
    ParticleSystem& system = MakeSystem("Pulse");
    system.emissionRate = 0;
    system.duration = 0.5f;
    system.startLifetime = 5;
    // Each start of the 0.5 s loop releases 2 particles. Three starts fit into 1.2 s, and none of
    // the particles dies in that time, so 6 remain.
    system.bursts = {{0.0f, 2, 1, 0.0f}};
    system.Play();
    Run(1.2f); // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(system.particleCount(), 6);
}

TEST_F(ParticleSystemTest, ParticlesAreReadAndWrittenBack) {
    ParticleSystem& system = MakeSystem("Drops");
    system.simulationSpace = ParticleSystem::SimulationSpace::World;
    system.transform().SetPosition({1.0f, 2.0f, 3.0f});
    system.startSpeed = 2.0f;
    system.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    // Emit needs no Play: the particles exist at once and have not aged.
    system.Emit(3);
    std::vector<Particle> buffer(2);
    ASSERT_EQ(system.GetParticles(buffer), 2) << "at most the buffer's length";
    EXPECT_EQ(buffer[0].position, glm::vec3(1.0f, 2.0f, 3.0f)) << "born where the system is, in world space";
    // The start speed points along the y axis.
    EXPECT_EQ(buffer[0].velocity, glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(buffer[0].GetCurrentColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 1.0f);

    system.Play();
    // One step moves y from 2.0 to 2.0 + 2 x 0.1 = 2.2 and emits one more particle, so four are
    // alive now.
    runtime_.Step(0.1f);
    system.GetParticles(buffer);
    EXPECT_NEAR(buffer[0].position.y, 2.2f, 1e-5f) << "moves at its speed";
    EXPECT_NEAR(buffer[0].remainingLifetime, 0.9f, 1e-5f);

    buffer[0].position = glm::vec3(9.0f);
    buffer[1].remainingLifetime = 0.0f; // written back dead: gone
    // The buffer replaces the first two of the four particles. The first is moved, the second is
    // dropped as dead and the two beyond the buffer stay, which leaves three.
    system.SetParticles(buffer);
    std::vector<Particle> all(10);
    const int count = system.GetParticles(all);
    ASSERT_EQ(count, 3) << "two of the first three left, and one emitted in the frame";
    EXPECT_EQ(all[0].position, glm::vec3(9.0f));
    // The third particle has moved up into the place of the dead one, and the order of the others
    // is kept.
    EXPECT_NEAR(all[1].position.y, 2.2f, 1e-5f) << "the one past the written ones is kept";

    system.SetParticles({}); // writing nothing changes nothing
    EXPECT_EQ(system.particleCount(), 3);
}

} // namespace
} // namespace engine
