/*
 * Keeps references to the particle systems at and below its object and passes play and stop calls
 * on to those that still exist.
 */
#include "Engine/Ui/UiParticle.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"

namespace engine {

void UiParticle::DescribeFields(FieldTable<UiParticle>& fields) {
    fields.Add("scale", &UiParticle::scale, "Canvas units per particle unit");
}

ParticleSystem* UiParticle::FirstSystem() const {
    // An entry whose system is gone gives null and is skipped, so the result can come from a later
    // entry.
    for (const Ref<ParticleSystem>& system : particles_)
        if (ParticleSystem* found = system.Get())
            return found;
    return nullptr;
}

void UiParticle::RefreshParticles() {
    // Emptying the list first lets a repeated call replace the entries instead of doubling them.
    particles_.clear();
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        particles_.emplace_back(*system);
}

// Each system alone: the list already holds the children.
void UiParticle::Play() {
    for (const Ref<ParticleSystem>& system : particles_)
        if (ParticleSystem* found = system.Get())
            found->Play(false);
}

void UiParticle::Stop() {
    for (const Ref<ParticleSystem>& system : particles_)
        if (ParticleSystem* found = system.Get())
            found->Stop(false);
}

} // namespace engine
