#include "Engine/Ui/ParticleSystem.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::DescribeFields(FieldTable<ParticleSystem>& fields) {
    fields.Add("duration", &ParticleSystem::duration, "Seconds of one emission cycle");
    fields.Add("looping", &ParticleSystem::looping);
    fields.Add("playOnAwake", &ParticleSystem::playOnAwake);
    fields.Add("startLifetime", &ParticleSystem::startLifetime, "Seconds a particle lives");
    fields.Add("emissionRate", &ParticleSystem::emissionRate, "Particles a second while emitting");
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
        if (!system.emitting_) {
            system.time_ = 0.0f;
            system.pending_ = 0.0f;
        }
        system.playing_ = true;
        system.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& system) {
        system.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear)
            system.ages_.clear();
        system.playing_ = !system.ages_.empty();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        system.ages_.clear();
        if (!system.emitting_)
            system.playing_ = false;
    });
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, maxParticles - particleCount());
    ages_.insert(ages_.end(), static_cast<std::size_t>(std::clamp(count, 0, room)), 0.0f);
    if (!ages_.empty())
        playing_ = true;
}

void ParticleSystem::Start() {
    if (playOnAwake)
        Play(false);
}

void ParticleSystem::Update() {
    Advance(runtime().time().deltaTime());
}

void ParticleSystem::Advance(float deltaTime) {
    if (!playing_ || deltaTime <= 0.0f)
        return;
    for (float& age : ages_)
        age += deltaTime;
    std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
    if (emitting_) {
        float emitTime = deltaTime;
        if (!looping && time_ + deltaTime >= duration) {
            emitTime = std::max(0.0f, duration - time_);
            emitting_ = false;
        }
        time_ = looping && duration > 0.0f ? std::fmod(time_ + deltaTime, duration) : time_ + deltaTime;
        pending_ += emissionRate * emitTime;
        // A hair of slack, so that rate times step sums meant to be whole are.
        const int whole = static_cast<int>(std::floor(pending_ + 1e-4f));
        pending_ = std::max(0.0f, pending_ - static_cast<float>(whole));
        Emit(whole);
    }
    if (!emitting_ && ages_.empty())
        playing_ = false;
}

} // namespace engine
