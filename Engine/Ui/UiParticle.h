#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/ParticleSystem.h"

#include <vector>

namespace engine {

// Draws particle systems inside a canvas: the systems of its object and its
// children, found when it wakes, scaled by `scale` into canvas units.
class UiParticle : public Cloneable<UiParticle, Behaviour> {
public:
    float scale = 1.0f;

    // The systems it draws, its own first; the first is the main emitter.
    const std::vector<Ref<ParticleSystem>>& particles() const { return particles_; }
    ParticleSystem* FirstSystem() const;
    // Finds the systems again (children added later).
    void RefreshParticles();

    void Play();
    void Stop();

    static void DescribeFields(FieldTable<UiParticle>& fields);

protected:
    void Awake() override { RefreshParticles(); }

private:
    std::vector<Ref<ParticleSystem>> particles_;
};

} // namespace engine
