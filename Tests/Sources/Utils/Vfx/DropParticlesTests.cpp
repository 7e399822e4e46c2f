/*
 * Checks a behaviour that lets UI particles out one after another, pulls them towards a target and
 * reports each death and the end of the burst. The fixture turns off the emitter's own emission,
 * so the particles come from a burst or from the test, and connects two counters to the
 * behaviour's events. Tests advance time by stepping the runtime in frames of 0.01 s. Some call
 * Steer directly instead, to run that pass with a chosen time step.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Engine/Ui/UiParticle.h"
#include "Sources/Utils/Vfx/DropParticles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.01f;

// A UI particle object with its emitter and drop behaviour, flying to a
// target ten units to the right; the test counts what the behaviour raises.
class DropParticlesTest : public ::testing::Test {
public:
    void OnDeath() { ++deaths_; }
    // Notes the frame as well, so that a test can check when the completion came and not just how
    // often.
    void OnCompleted() {
        ++completions_;
        completedFrame_ = runtime_.time().frameCount();
    }

protected:
    DropParticlesTest() {
        engine::GameObject& target = runtime_.CreateGameObject("Counter");
        target.transform().SetPosition({10.0f, 0.0f, 0.0f});
        engine::GameObject& object = runtime_.CreateGameObject("Drops");
        // A scale other than 1 makes the size correction visible: with 2, the burst has to set the
        // emitter's scale to 1 / 2 = 0.5.
        object.transform().SetLocalScale(glm::vec3(2.0f));
        object.AddComponent<engine::UiParticle>();
        system_ = &object.AddComponent<engine::ParticleSystem>();
        system_->looping = false;
        system_->emissionRate = 0.0f;
        // Longer than a whole burst, so the five particles of the main test are alive together.
        // The last is born at 0.2 s and dies near 1.2 s, within the 1.5 s that test runs.
        system_->startLifetime = 1.0f;
        drop_ = &object.AddComponent<DropParticles>();
        // The emitter was added after the UiParticle, so the list of systems is refreshed to take
        // it in.
        object.GetComponent<engine::UiParticle>()->RefreshParticles();
        drop_->destination = engine::Ref<engine::GameObject>(target);
        drop_->particleDeath.Add({this, &DropParticlesTest::OnDeath});
        drop_->completed.Add({this, &DropParticlesTest::OnCompleted});
        runtime_.Step(kFrame);
    }

    void Run(float seconds) {
        // Rounded, because a quotient such as 0.1f / 0.01f may land just below a whole number and
        // truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            runtime_.Step(kFrame);
    }

    engine::Runtime runtime_;
    engine::ParticleSystem* system_ = nullptr;
    DropParticles* drop_ = nullptr;
    int deaths_ = 0;
    int completions_ = 0;
    // -1 means that no completion has come yet.
    int completedFrame_ = -1;
};

TEST_F(DropParticlesTest, CreatingItSetsTheEmitterUpForTheUi) {
    EXPECT_FALSE(system_->playOnAwake);
    EXPECT_EQ(system_->simulationSpace, engine::ParticleSystem::SimulationSpace::World);
    EXPECT_FALSE(system_->isPlaying());
}

TEST_F(DropParticlesTest, FiveParticlesLeaveOneByOneAndEachIsReportedBeforeOneCompletion) {
    drop_->Burst(5);
    EXPECT_FLOAT_EQ(system_->transform().localScale().x, 0.5f) << "particles keep their size in the UI";
    std::vector<int> counts;
    int lastAliveFrame = -1;
    for (int frame = 0; frame < 150; ++frame) {
        runtime_.Step(kFrame);
        counts.push_back(system_->particleCount());
        if (system_->particleCount() > 0)
            lastAliveFrame = runtime_.time().frameCount();
    }
    // Born at 0, 0.05, ... 0.2 s: one more every five frames.
    EXPECT_EQ(counts[0], 1);
    // Index i is read after step i + 1. The second particle appears at index 5, and the fifth,
    // born at 0.2 s, at index 20.
    EXPECT_EQ(counts[4], 1);
    EXPECT_EQ(counts[5], 2);
    EXPECT_EQ(counts[20], 5);
    EXPECT_EQ(deaths_, 5);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(completedFrame_, lastAliveFrame + 1) << "the first frame with no particle alive";
    EXPECT_FALSE(drop_->isEmitting());
}

TEST_F(DropParticlesTest, AmountsZeroAndNegative) {
    drop_->defaultAmount = 3;
    drop_->Burst(0);
    Run(0.1f);
    EXPECT_EQ(system_->particleCount(), 0);
    EXPECT_FALSE(drop_->isEmitting());

    // Zero is taken literally, but a negative amount stands for defaultAmount. Half a second is
    // enough for three particles to leave and shorter than their 1 s lifetime, so all three are
    // counted.
    drop_->Burst(-5);
    Run(0.5f);
    EXPECT_EQ(system_->particleCount(), 3) << "the default amount";
}

TEST_F(DropParticlesTest, NeverCompletesInTheFrameOfTheBurst) {
    // Asked late in a frame and stopped at once: nothing was emitted, and
    // the late pass of the same frame must not call that a finished burst.
    drop_->Burst(2);
    system_->Stop(false);
    drop_->Steer(kFrame);
    EXPECT_EQ(completions_, 0);
    // The ban covers the frame of the burst alone; one frame later the completion is raised.
    runtime_.Step(kFrame);
    EXPECT_EQ(completions_, 1);
}

TEST_F(DropParticlesTest, WaitsForTheWholeBurstEvenWhenParticlesDieBetweenEmissions) {
    // A lifetime of 0.03 s against a spacing of 0.1 s leaves the emitter empty between the two
    // births. Having no particle alive must therefore not be enough to end the burst.
    system_->startLifetime = 0.03f;
    drop_->burstInterval = 0.1f;
    drop_->Burst(2);
    Run(0.08f);
    EXPECT_EQ(system_->particleCount(), 0) << "the first is gone before the second leaves";
    EXPECT_EQ(completions_, 0);
    Run(0.2f);
    EXPECT_EQ(completions_, 1);
}

TEST_F(DropParticlesTest, ThePullGrowsWithAge) {
    system_->Emit(1);
    std::vector<engine::Particle> buffer(1);
    system_->GetParticles(buffer);
    buffer[0].position = glm::vec3(0.0f);
    buffer[0].remainingLifetime = 0.5f; // halfway: t^3 = 0.125
    system_->SetParticles(buffer);
    // Called without stepping the runtime, so the particle does not age or move by itself and the
    // whole shift comes from the pull.
    drop_->Steer(0.1f);
    system_->GetParticles(buffer);
    // Distance 10 times 0.125 times 20 times the 0.1 s step gives 2.5, the position that must
    // still stand after the second call below.
    EXPECT_NEAR(buffer[0].position.x, 10.0f * 0.125f * 20.0f * 0.1f, 1e-4f);

    // A start lifetime of 0 steers nothing (and never divides by it).
    system_->startLifetime = 0.0f;
    drop_->Steer(0.1f);
    system_->GetParticles(buffer);
    EXPECT_NEAR(buffer[0].position.x, 2.5f, 1e-4f);
    EXPECT_FALSE(std::isnan(buffer[0].position.y));
}

TEST(DropParticlesWithoutHost, BurstDoesNothingAndSaysWhy) {
    engine::Runtime runtime;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    runtime.log().AddSink(sink);
    engine::GameObject& object = runtime.CreateGameObject("Bare");
    auto& drop = object.AddComponent<DropParticles>();
    drop.Burst(3);
    runtime.Step(kFrame);
    EXPECT_FALSE(drop.isEmitting());
    EXPECT_TRUE(sink->ContainsFrom(DropParticles::kLogSource, "has no UiParticle"));
}

} // namespace
} // namespace Ostrel
