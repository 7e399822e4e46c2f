// Particles that fly to the tutorial's target as a hint, a moment after the
// tutorial UI shows.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/Onboarding/Tutorials/Interfaces/IOnboardingUI.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class OnboardingDropParticles final : public engine::Cloneable<OnboardingDropParticles, engine::Behaviour>,
                                      public IOnboardingUI {
public:
    OnboardingDropParticles() = default;
    OnboardingDropParticles(const OnboardingDropParticles& other)
        : Cloneable(other)
        , IOnboardingUI(other)
        , amount(other.amount)
        , delay(other.delay) {}

    bool IsEnabled() override;
    // Bursts the first drop particles among the children after `delay`
    // seconds of real time, so that the hint plays while the clock stands still.
    void OnShow() override;
    void OnHide() override;
    static void DescribeFields(engine::FieldTable<OnboardingDropParticles>& fields);

    int amount = 5;
    float delay = 1.2f;

protected:
    // A hidden or deactivated hint stops waiting, as its routine would.
    void OnDisable() override { OnHide(); }

private:
    void Burst();
};

} // namespace Ostrel
