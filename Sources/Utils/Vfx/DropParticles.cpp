/*
 * Releases a burst of UI particles one after another and pulls the live ones towards a
 * destination. Awake caches the UiParticle and its first system; without them Burst and Steer
 * return early. Burst rescales the systems, starts the emission and notes the frame. From then on
 * LateUpdate calls Steer, which reads the particles into a fixed buffer, moves them, raises
 * particleDeath near their end and writes them back. Once none is left and the burst is out, it
 * raises completed.
 */
#include "Sources/Utils/Vfx/DropParticles.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/UiParticle.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <span>

namespace Ostrel {

// The cached references and the emission state stay at their defaults, so a clone finds its own
// system in Awake and doesn't drive the original's.
DropParticles::DropParticles(const DropParticles& other)
    : Cloneable(other)
    , destination(other.destination)
    , defaultAmount(other.defaultAmount)
    , lerpFactor(other.lerpFactor)
    , lerpPower(other.lerpPower)
    , burstInterval(other.burstInterval)
    , particleDeathRemainigLifetimeThreshold(other.particleDeathRemainigLifetimeThreshold) {}

void DropParticles::DescribeFields(engine::FieldTable<DropParticles>& fields) {
    fields.Add("destination", &DropParticles::destination, "Where the particles fly");
    fields.Add("defaultAmount", &DropParticles::defaultAmount,
               "Particles of a burst asked with a negative amount");
    fields.Add("lerpFactor", &DropParticles::lerpFactor, "Strength of the pull");
    fields.Add("lerpPower", &DropParticles::lerpPower, "Exponent of the age curve of the pull");
    fields.Add("burstInterval", &DropParticles::burstInterval, "Seconds between two particles of a burst");
    fields.Add("particleDeathRemainigLifetimeThreshold",
               &DropParticles::particleDeathRemainigLifetimeThreshold,
               "Remaining seconds of life at which a particle is reported");
}

void DropParticles::Awake() {
    auto* particles = gameObject().GetComponent<engine::UiParticle>();
    if (particles == nullptr) {
        runtime().log().Error(kLogSource, "'{}' has no UiParticle; it cannot burst", gameObject().name());
        return;
    }
    _particles = engine::Ref<engine::UiParticle>(*particles);
    if (particles->particles().empty())
        particles->RefreshParticles();
    engine::ParticleSystem* main = particles->FirstSystem();
    if (main == nullptr) {
        runtime().log().Error(kLogSource, "'{}' has no particle system to burst", gameObject().name());
        return;
    }
    _mainSystem = engine::Ref<engine::ParticleSystem>(*main);
    main->playOnAwake = false;
    // World space puts particle positions in the same coordinates as the destination's position,
    // which Steer subtracts directly.
    main->simulationSpace = engine::ParticleSystem::SimulationSpace::World;
}

void DropParticles::Burst(int amount) {
    if (amount == 0)
        return;
    if (amount < 0)
        amount = defaultAmount;
    engine::UiParticle* particles = _particles.Get();
    engine::ParticleSystem* main = _mainSystem.Get();
    if (particles == nullptr || main == nullptr || amount <= 0)
        return;
    // Particles keep their size in the UI whatever the object's scale.
    particles->scale = particles->transform().localScale().x;
    // An x scale of 2 gives each system 0.5; a scale of 0 falls back to 1 instead of dividing by
    // zero.
    const float inverse = particles->scale != 0.0f ? 1.0f / particles->scale : 1.0f;
    for (const engine::Ref<engine::ParticleSystem>& system : particles->particles())
        if (engine::ParticleSystem* found = system.Get())
            found->transform().SetLocalScale(glm::vec3(inverse));
    // One particle per cycle and `amount` cycles: 3 at the default interval come out at 0, 0.05
    // and 0.1 seconds.
    main->bursts = {engine::ParticleBurst{0.0f, 1, amount, burstInterval}};
    main->Play();
    _isEmiting = true;
    _burstFrame = runtime().time().frameCount();
}

void DropParticles::SetPosition(const glm::vec3& position) {
    transform().SetPosition(position);
}

void DropParticles::LateUpdate() {
    Steer(runtime().time().deltaTime());
}

void DropParticles::Steer(float deltaTime) {
    engine::ParticleSystem* main = _mainSystem.Get();
    if (main == nullptr)
        return;
    const int count = main->GetParticles(_particleBuffer);
    if (count == 0) {
        // Done once the whole burst is out (or emission was stopped) and none
        // is left, never in the frame the burst was asked for.
        const bool burstOut = main->pendingBurstCycles() == 0 || !main->isEmitting();
        if (_isEmiting && burstOut && runtime().time().frameCount() != _burstFrame) {
            // Cleared before the event, so that a listener may call Burst from it and the flag
            // Burst sets survives.
            _isEmiting = false;
            completed.Invoke();
        }
        return;
    }
    const float lifetime = main->startLifetime;
    const engine::GameObject* target = destination.Get();
    const std::span<engine::Particle> live(_particleBuffer.data(), static_cast<std::size_t>(count));
    if (lifetime > 0.0f && target != nullptr) {
        const glm::vec3 goal = target->transform().position();
        for (engine::Particle& particle : live) {
            const float age = 1.0f - particle.remainingLifetime / lifetime;
            // With a lifetime of 1 and 0.5 left, the defaults give 0.125 * 20 = 2.5 per second, so
            // a 0.02 s frame closes 5% of the distance. Negative ages become 0, since a fractional
            // power of one is NaN; the cap of 1 prevents overshoot.
            const float pull =
                std::clamp(std::pow(std::max(age, 0.0f), lerpPower) * lerpFactor * deltaTime, 0.0f, 1.0f);
            particle.position += (goal - particle.position) * pull;
        }
    }
    const float threshold = particleDeathRemainigLifetimeThreshold;
    // Reports the pass in which the threshold is crossed: at 0.2 with 0.05 s frames, 0.17 left
    // fires (0.22 before), 0.12 doesn't (0.17 before).
    for (const engine::Particle& particle : live)
        if (particle.remainingLifetime < threshold && threshold <= particle.remainingLifetime + deltaTime)
            particleDeath.Invoke();
    main->SetParticles(live);
}

void DropParticles::RemapReferences(const engine::CloneMap& map) {
    destination = map.Remap(destination);
}

} // namespace Ostrel
