#pragma once

#include "Engine/Core/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class FieldTable;

// One live particle, as the read and write calls hand it out. Positions are
// in world space for a world-space system, else local to the system.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    glm::vec4 startColor{1.0f};

    // No colour-over-life module: a particle shows its start colour.
    glm::vec4 GetCurrentColor() const { return startColor; }
};

// A timed emission entry: `count` particles at `time` seconds into the
// cycle, repeated `cycleCount` times `repeatInterval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 1;
    int cycleCount = 1;
    float repeatInterval = 0.01f;

    static void DescribeFields(FieldTable<ParticleBurst>& fields);
};

// A particle emitter on the scaled clock. While emitting it puts out
// `emissionRate` particles a second and its bursts, for `duration` seconds
// (on and on when looping); each particle lives `startLifetime` seconds and
// moves at `startSpeed` along `startDirection`. Stopping can let the
// particles out finish or clear them at once. Particles have no look here; a
// renderer draws what the front end makes of them.
class ParticleSystem : public Cloneable<ParticleSystem, Behaviour> {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class SimulationSpace { Local, World };

    // The main module.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 0.0f;
    glm::vec3 startDirection{0.0f, 1.0f, 0.0f};
    glm::vec4 startColor{1.0f};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    // The emission module.
    float emissionRate = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Each acts on this system and, with `withChildren`, on every system
    // below its object (inactive ones included).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits at once, playing or not.
    void Emit(int count);

    // Playing from Play until stopped and every particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return time_; }
    // Burst cycles of this play still to come (0 once all have fired).
    int pendingBurstCycles() const;

    // Copies up to out.size() live particles, oldest first; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Writes over the first in.size() live particles (extra entries are
    // ignored); one whose remaining life is 0 or less is gone. Particles past
    // the written ones stay as they were.
    void SetParticles(std::span<const Particle> in);

    // One simulation step of `deltaTime` seconds; the frame calls it with
    // the scaled delta.
    void Simulate(float deltaTime);

    static void DescribeFields(FieldTable<ParticleSystem>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    template <typename Act>
    void ForSystems(bool withChildren, Act act);
    void EmitBursts(float from, float to);
    Particle NewParticle() const;

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float pending_ = 0.0f; // fractional particles owed by the emission rate
    std::vector<int> burstCyclesFired_;
    std::vector<Particle> particles_;
};

inline constexpr std::pair<std::string_view, ParticleSystem::StopBehavior> kStopBehaviors[] = {
    {"StopEmitting", ParticleSystem::StopBehavior::StopEmitting},
    {"StopEmittingAndClear", ParticleSystem::StopBehavior::StopEmittingAndClear}};
constexpr const auto& EnumEntries(ParticleSystem::StopBehavior) {
    return kStopBehaviors;
}

inline constexpr std::pair<std::string_view, ParticleSystem::SimulationSpace> kSimulationSpaces[] = {
    {"Local", ParticleSystem::SimulationSpace::Local}, {"World", ParticleSystem::SimulationSpace::World}};
constexpr const auto& EnumEntries(ParticleSystem::SimulationSpace) {
    return kSimulationSpaces;
}

} // namespace engine
