// Small scene helpers for particle effects: systems by index, a fade-out, a
// pooled effect, UI particles that follow their window, and UI rescaling.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ui/ParticleSystem.h"

#include <string_view>
#include <vector>

namespace engine {
class CloneMap;
class UiParticle;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class PersistentObjectPoolService;
class Window;

// Starts and stops the systems of `particles` by index; an index out of
// range, negative (logged) or naming an empty entry does nothing.
class EmitParticles final : public engine::Cloneable<EmitParticles, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "EmitParticles";

    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void Emit(int id);
    void StopEmit(int id);
    void HardStopEmit(int id);
    void RemapReferences(const engine::CloneMap& map) override;

    static void DescribeFields(engine::FieldTable<EmitParticles>& fields);

private:
    engine::ParticleSystem* Find(int id) const;
};

// Stops the emission and fades the live particles' alpha to 0 over
// `_fadeTime` seconds, after `_startDelay`. Each frame makes one pass over
// all live particles.
class FadeParticles final : public engine::Cloneable<FadeParticles, engine::Behaviour> {
public:
    FadeParticles() = default;
    FadeParticles(const FadeParticles& other)
        : Cloneable(other)
        , _fadeTime(other._fadeTime)
        , _startDelay(other._startDelay) {}
    FadeParticles& operator=(const FadeParticles&) = delete;

    void FadeOut();
    void SetTimes(float fadeTime, float startDelay) {
        _fadeTime = fadeTime;
        _startDelay = startDelay;
    }

    static void DescribeFields(engine::FieldTable<FadeParticles>& fields);

protected:
    void Awake() override;

private:
    engine::Task<> Fade();
    // One pass: every live particle's alpha scaled by 1 - t.
    void FadePass(float t);

    float _fadeTime = 0.0f;
    float _startDelay = 0.0f;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    std::vector<engine::Particle> _particles;
};

// An effect of the persistent pool that goes back `duration` seconds
// (scaled) after it is played.
class ParticleSystemPooled final : public engine::Cloneable<ParticleSystemPooled, engine::Behaviour>,
                                   public engine::IInjectable {
public:
    ParticleSystemPooled() = default;
    ParticleSystemPooled(const ParticleSystemPooled& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    ParticleSystemPooled& operator=(const ParticleSystemPooled&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(PersistentObjectPoolService& objectPoolService) { _objectPoolService = &objectPoolService; }
    void Play(float duration);
    void Disable();

    static void DescribeFields(engine::FieldTable<ParticleSystemPooled>&) {}

protected:
    void Awake() override;

private:
    engine::Task<> DisableAfter(float duration);

    PersistentObjectPoolService* _objectPoolService = nullptr;
    engine::Ref<engine::ParticleSystem> _particleSystemCached;
};

// Plays its UI particles when its window opens and stops them when it closes.
class WindowParticlesOptimizer final : public engine::Cloneable<WindowParticlesOptimizer, engine::Behaviour>,
                                       public engine::IInjectable {
public:
    WindowParticlesOptimizer() = default;
    WindowParticlesOptimizer(const WindowParticlesOptimizer& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}
    WindowParticlesOptimizer& operator=(const WindowParticlesOptimizer&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init();
    void WindowOpened();
    void WindowClosed();

    static void DescribeFields(engine::FieldTable<WindowParticlesOptimizer>&) {}

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::UiParticle> _particles;
    engine::Ref<Window> _window;
};

struct UIParticleUtils {
    // The UI particle's scale becomes its own x scale; each of its systems
    // gets the inverse as local scale (1 for a scale of 0).
    static void RecalculateScale(engine::UiParticle& particles);
};

} // namespace Ostrel
