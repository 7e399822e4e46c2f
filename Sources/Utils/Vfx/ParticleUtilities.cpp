/*
 * Drives particle systems for scene objects: plays or stops them by index, fades them out, returns
 * pooled effects after a delay, ties them to a window and corrects their scale. FadeParticles and
 * ParticleSystemPooled cache their system in Awake and run their timing as coroutines, started
 * only while the object is active. ParticleSystemPooled gets its pool, and
 * WindowParticlesOptimizer its subscriptions, through Inject. Cached references are checked at
 * each use, so a missing component is skipped rather than dereferenced.
 */
#include "Sources/Utils/Vfx/ParticleUtilities.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/UiParticle.h"
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"
#include "Sources/Features/Ui/Windows/Window.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Ostrel {

void EmitParticles::DescribeFields(engine::FieldTable<EmitParticles>& fields) {
    fields.Add("particles", &EmitParticles::particles, "The systems, by index");
}

// The negative test comes first because the cast would turn -1 into a huge unsigned value, which
// the size check would reject without the warning.
engine::ParticleSystem* EmitParticles::Find(int id) const {
    if (id < 0) {
        runtime().log().Warning(kLogSource, "'{}': particle index {} is negative", gameObject().name(), id);
        return nullptr;
    }
    if (static_cast<std::size_t>(id) >= particles.size())
        return nullptr;
    return particles[static_cast<std::size_t>(id)].Get();
}

void EmitParticles::Emit(int id) {
    if (engine::ParticleSystem* system = Find(id))
        system->Play();
}

void EmitParticles::StopEmit(int id) {
    if (engine::ParticleSystem* system = Find(id))
        system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmitting);
}

void EmitParticles::HardStopEmit(int id) {
    if (engine::ParticleSystem* system = Find(id))
        system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void FadeParticles::DescribeFields(engine::FieldTable<FadeParticles>& fields) {
    fields.Add("_fadeTime", &FadeParticles::_fadeTime, "Seconds of the fade");
    fields.Add("_startDelay", &FadeParticles::_startDelay, "Seconds before the fade starts");
}

void FadeParticles::Awake() {
    if (auto* system = gameObject().GetComponent<engine::ParticleSystem>())
        _particleSystem = engine::Ref<engine::ParticleSystem>(*system);
}

void FadeParticles::FadeOut() {
    engine::ParticleSystem* system = _particleSystem.Get();
    if (!gameObject().activeInHierarchy() || system == nullptr)
        return;
    // StopEmitting, unlike StopEmittingAndClear, leaves the live particles for Fade to work on.
    system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmitting);
    if (_particles.size() < static_cast<std::size_t>(system->particleCount()))
        _particles.resize(static_cast<std::size_t>(system->particleCount()));
    StartRoutine(Fade());
}

void FadeParticles::FadePass(float t) {
    engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr)
        return;
    // The buffer only grows, so it can be longer than the live count; the span below is cut to
    // what GetParticles returned.
    if (_particles.size() < static_cast<std::size_t>(system->particleCount()))
        _particles.resize(static_cast<std::size_t>(system->particleCount()));
    const int count = system->GetParticles(_particles);
    const std::span<engine::Particle> live(_particles.data(), static_cast<std::size_t>(count));
    for (engine::Particle& particle : live) {
        glm::vec4 color = particle.GetCurrentColor();
        // 8 bits a channel: the faded alpha is truncated to a whole step.
        const float alpha = std::floor(std::round(color.a * 255.0f) * (1.0f - t));
        // An alpha of 0.5 rounds to step 128 of 255; at t = 0.25 it becomes 96, or about 0.376.
        color.a = alpha / 255.0f;
        particle.startColor = color;
    }
    system->SetParticles(live);
}

engine::Task<> FadeParticles::Fade() {
    co_await runtime().WaitForSeconds(_startDelay);
    const double start = runtime().time().time();
    const double end = start + static_cast<double>(_fadeTime);
    // t is the elapsed share of the fade: 0.5 s into a 2 s fade gives 0.25. A _fadeTime of 0 makes
    // no pass, as the end is then never later than now.
    while (end > runtime().time().time()) {
        const double now = runtime().time().time();
        const float t =
            end == start ? 0.0f : static_cast<float>(std::clamp((now - start) / (end - start), 0.0, 1.0));
        FadePass(t);
        co_await runtime().NextFrame();
    }
}

void ParticleSystemPooled::Inject(engine::InjectContext& context) {
    Init(context.Resolve<PersistentObjectPoolService>());
}

void ParticleSystemPooled::Awake() {
    if (auto* system = gameObject().GetComponent<engine::ParticleSystem>())
        _particleSystemCached = engine::Ref<engine::ParticleSystem>(*system);
}

void ParticleSystemPooled::Play(float duration) {
    if (engine::ParticleSystem* system = _particleSystemCached.Get())
        system->Play();
    // On an inactive object the routine isn't started, so nothing here sends it back until Disable
    // is called.
    if (gameObject().activeInHierarchy())
        StartRoutine(DisableAfter(duration));
}

engine::Task<> ParticleSystemPooled::DisableAfter(float duration) {
    co_await runtime().WaitForSeconds(duration);
    Disable();
}

void ParticleSystemPooled::Disable() {
    // The pool is null until Inject or Init has run; the object is then only deactivated.
    if (_objectPoolService != nullptr)
        _objectPoolService->Despawn(gameObject());
    else
        gameObject().SetActive(false);
}

void WindowParticlesOptimizer::Inject(engine::InjectContext& /*context*/) {
    Init();
}

void WindowParticlesOptimizer::Init() {
    auto* particles = gameObject().GetComponent<engine::UiParticle>();
    auto* window = gameObject().GetComponentInParent<Window>(true);
    // A _window already set means the handlers are attached, so a second Init doesn't add them
    // again.
    if (particles == nullptr || window == nullptr || _window)
        return;
    _particles = engine::Ref<engine::UiParticle>(*particles);
    _window = engine::Ref<Window>(*window);
    window->opened.Add({this, &WindowParticlesOptimizer::WindowOpened});
    window->closed.Add({this, &WindowParticlesOptimizer::WindowClosed});
}

// Remove gets the same object and method pairs as Add. Left attached, the handlers would refer to
// a destroyed component. If the window is already gone, there is nothing to detach from.
void WindowParticlesOptimizer::OnDestroy() {
    if (Window* window = _window.Get()) {
        window->opened.Remove({this, &WindowParticlesOptimizer::WindowOpened});
        window->closed.Remove({this, &WindowParticlesOptimizer::WindowClosed});
    }
    _window = nullptr;
}

void WindowParticlesOptimizer::WindowOpened() {
    if (engine::UiParticle* particles = _particles.Get())
        particles->Play();
}

void WindowParticlesOptimizer::WindowClosed() {
    if (engine::UiParticle* particles = _particles.Get())
        particles->Stop();
}

void UIParticleUtils::RecalculateScale(engine::UiParticle& particles) {
    particles.scale = particles.transform().localScale().x;
    // A local x scale of 4 gives each system 0.25, so the two multiply to 1. Only x is read, which
    // suits uniform scales.
    const float inverse = particles.scale != 0.0f ? 1.0f / particles.scale : 1.0f;
    for (const engine::Ref<engine::ParticleSystem>& system : particles.particles())
        if (engine::ParticleSystem* found = system.Get())
            found->transform().SetLocalScale(glm::vec3(inverse));
}

// A copied list still refers to the original's systems. Entries are replaced in place, so the
// indices passed to Emit keep their meaning.
void EmitParticles::RemapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::ParticleSystem>& system : particles)
        system = map.Remap(system);
}

} // namespace Ostrel
