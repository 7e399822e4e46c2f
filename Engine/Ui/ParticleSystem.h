#pragma once

#include "Engine/Core/Behaviour.h"

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class FieldTable;

// The least of a particle emitter, enough for code that plays and stops
// effects: it emits `emissionRate` particles a second while emitting (for
// `duration` seconds, or on and on when looping), each living
// `startLifetime` seconds on the scaled clock. Stopping can let the
// particles out finish or clear them at once. Particles have no look or
// motion here; a renderer draws what the front end makes of them.
class ParticleSystem : public Cloneable<ParticleSystem, Behaviour> {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float emissionRate = 10.0f;
    int maxParticles = 1000;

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
    int particleCount() const { return static_cast<int>(ages_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return time_; }

    static void DescribeFields(FieldTable<ParticleSystem>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    template <typename Act>
    void ForSystems(bool withChildren, Act act);
    void Advance(float deltaTime);

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float pending_ = 0.0f; // fractional particles owed by the emission rate
    std::vector<float> ages_;
};

inline constexpr std::pair<std::string_view, ParticleSystem::StopBehavior> kStopBehaviors[] = {
    {"StopEmitting", ParticleSystem::StopBehavior::StopEmitting},
    {"StopEmittingAndClear", ParticleSystem::StopBehavior::StopEmittingAndClear}};
constexpr const auto& EnumEntries(ParticleSystem::StopBehavior) {
    return kStopBehaviors;
}

} // namespace engine
