/*
 * Emits particles at a steady rate and in timed bursts, moves and ages them, and lets them be
 * played, stopped or cleared, alone or with child systems. Update hands the frame time to
 * Simulate, which moves the existing particles first and then sends bursts and steady emission
 * through Emit. emitting_ means new particles are still being made; playing_ means Simulate has
 * work, and it can outlast emitting_ until the last particle is gone. time_, pending_ and
 * burstCyclesFired_ hold the emission's progress.
 */
#include "Engine/Ui/ParticleSystem.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleBurst::DescribeFields(FieldTable<ParticleBurst>& fields) {
    fields.Add("time", &ParticleBurst::time, "Seconds into the cycle of the first emission");
    fields.Add("count", &ParticleBurst::count, "Particles of each emission");
    fields.Add("cycleCount", &ParticleBurst::cycleCount, "Emissions of the burst");
    fields.Add("repeatInterval", &ParticleBurst::repeatInterval, "Seconds between two emissions");
}

void ParticleSystem::DescribeFields(FieldTable<ParticleSystem>& fields) {
    fields.Add("duration", &ParticleSystem::duration, "Seconds of one emission cycle");
    fields.Add("looping", &ParticleSystem::looping);
    fields.Add("playOnAwake", &ParticleSystem::playOnAwake);
    fields.Add("startLifetime", &ParticleSystem::startLifetime, "Seconds a particle lives");
    fields.Add("startSpeed", &ParticleSystem::startSpeed, "Units a second a particle starts with");
    fields.Add("startDirection", &ParticleSystem::startDirection, "Direction a particle starts along");
    fields.Add("startColor", &ParticleSystem::startColor);
    fields.Add("simulationSpace", &ParticleSystem::simulationSpace, "Local: particles move with the system");
    fields.Add("emissionRate", &ParticleSystem::emissionRate, "Particles a second while emitting");
    fields.Add("bursts", &ParticleSystem::bursts, "Timed emissions of each cycle");
    fields.Add("maxParticles", &ParticleSystem::maxParticles);
}

template <typename Act>
void ParticleSystem::ForSystems(bool withChildren, Act act) {
    if (!withChildren) {
        act(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        act(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        // Only a system that is not emitting starts over; playing one that already emits leaves
        // its clock and burst counts alone. Particles still alive from an earlier run stay.
        if (!system.emitting_) {
            system.time_ = 0.0f;
            system.pending_ = 0.0f;
            system.burstCyclesFired_.assign(system.bursts.size(), 0);
        }
        system.playing_ = true;
        system.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& system) {
        system.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear)
            system.particles_.clear();
        // Keeps playing while particles remain, because Simulate returns early otherwise and they
        // would freeze in place.
        system.playing_ = !system.particles_.empty();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        system.particles_.clear();
        if (!system.emitting_)
            system.playing_ = false;
    });
}

Particle ParticleSystem::NewParticle() const {
    Particle particle;
    const float length = glm::length(startDirection);
    // A zero direction gives a particle at rest instead of a division by zero.
    const glm::vec3 direction = length > 0.0f ? startDirection / length : glm::vec3(0.0f);
    // In world space the system's position and rotation are baked in at birth, so moving the
    // system later does not move the particle.
    if (simulationSpace == SimulationSpace::World) {
        const Transform& own = transform();
        particle.position = own.position();
        particle.velocity = own.rotation() * direction * startSpeed;
    } else {
        particle.velocity = direction * startSpeed;
    }
    particle.remainingLifetime = startLifetime;
    particle.startLifetime = startLifetime;
    particle.startColor = startColor;
    return particle;
}

// With maxParticles 100 and 95 alive, a count of 10 makes 5. The new particles are identical
// copies, and a negative count makes none.
void ParticleSystem::Emit(int count) {
    // Never below 0, even when maxParticles was lowered under the present count, since clamp needs
    // an upper bound not below its lower one.
    const int room = std::max(0, maxParticles - particleCount());
    const int made = std::clamp(count, 0, room);
    if (made == 0)
        return;
    particles_.insert(particles_.end(), static_cast<std::size_t>(made), NewParticle());
    // Lets particles emitted by hand on a stopped system move and age too.
    playing_ = true;
}

int ParticleSystem::pendingBurstCycles() const {
    int pending = 0;
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        // The bursts can have grown since the counters were last sized; one without a counter has
        // not fired yet.
        const int fired = i < burstCyclesFired_.size() ? burstCyclesFired_[i] : 0;
        pending += std::max(0, bursts[i].cycleCount - fired);
    }
    return pending;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t count = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), count, out.begin());
    return static_cast<int>(count);
}

// Overwrites particles from the front and never adds any: input beyond the present count is
// dropped, and particles beyond the input stay as they are. A lifetime of 0 or less removes a
// particle.
void ParticleSystem::SetParticles(std::span<const Particle> in) {
    const std::size_t count = std::min(in.size(), particles_.size());
    std::copy_n(in.begin(), count, particles_.begin());
    std::erase_if(particles_, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::Start() {
    if (playOnAwake)
        Play(false);
}

void ParticleSystem::Update() {
    Simulate(runtime().time().deltaTime());
}

// Burst emissions due in [from, to) of the current cycle; the first frame of
// a play starts at 0 inclusive, so a burst at time 0 fires then.
void ParticleSystem::EmitBursts(float from, float to) {
    // Keeps the counts of known bursts and starts added ones at 0.
    burstCyclesFired_.resize(bursts.size(), 0);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& burst = bursts[i];
        int& fired = burstCyclesFired_[i];
        while (fired < burst.cycleCount) {
            // A burst at 0.5 with three emissions 0.2 apart is due at 0.5, 0.7 and 0.9. With an
            // interval of 0 or less they all fall due together.
            const float due = burst.time + static_cast<float>(fired) * std::max(0.0f, burst.repeatInterval);
            if (due >= to || due < from - 1e-6f)
                break;
            Emit(burst.count);
            ++fired;
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!playing_ || deltaTime <= 0.0f)
        return;
    // Runs before emission, so particles made in this step start at their origin with their full
    // lifetime.
    for (Particle& particle : particles_) {
        particle.remainingLifetime -= deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.remainingLifetime <= 1e-6f; });
    if (emitting_) {
        float emitTime = deltaTime;
        const float from = time_;
        // The last step of a one-shot system emits only for the time left: with duration 1, time
        // 0.95 and a step of 0.1, that is 0.05 seconds.
        if (!looping && time_ + deltaTime >= duration) {
            emitTime = std::max(0.0f, duration - time_);
            emitting_ = false;
        }
        const float to = time_ + deltaTime;
        if (looping && duration > 0.0f && to >= duration) {
            // A new cycle: what is left of this one, then its bursts again.
            EmitBursts(from, duration);
            // The counters must be reset between the two calls, or the new cycle's bursts would
            // count as already fired. From 0.9 with a step of 0.3 and duration 1, the windows are
            // 0.9 to 1 and 0 to 0.2.
            burstCyclesFired_.assign(bursts.size(), 0);
            time_ = std::fmod(to, duration);
            EmitBursts(0.0f, time_);
        } else {
            // The upper bound is exclusive, so the final step reaches a hair past the end; with
            // duration 1, a burst due at exactly 1 still fires.
            EmitBursts(from, emitting_ ? to : std::min(to, duration) + 1e-6f);
            time_ = to;
        }
        // Fractions carry over: at 10 a second and steps of 0.25, the first step makes 2 and keeps
        // 0.5, and the next makes 3.
        pending_ += emissionRate * emitTime;
        // A hair of slack, so that rate times step sums meant to be whole are.
        const int whole = static_cast<int>(std::floor(pending_ + 1e-4f));
        // The slack can round up past the real sum, which would leave a tiny negative remainder.
        pending_ = std::max(0.0f, pending_ - static_cast<float>(whole));
        Emit(whole);
    }
    // Checked after emission, so particles made in the final step keep the system playing until
    // they expire.
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

} // namespace engine
