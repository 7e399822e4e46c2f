/*
 * Queues one delayed particle burst when the tutorial UI shows and drops it when the UI hides or
 * the behaviour is disabled. The queued call is tied to this behaviour, which is how OnHide finds
 * it to cancel.
 */
#include "Sources/Features/Onboarding/Tutorials/Views/OnboardingDropParticles.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Utils/Vfx/DropParticles.h"

namespace Ostrel {

void OnboardingDropParticles::DescribeFields(engine::FieldTable<OnboardingDropParticles>& fields) {
    fields.Add("amount", &OnboardingDropParticles::amount, "Particles of the burst");
    fields.Add("delay", &OnboardingDropParticles::delay, "Seconds of real time before the burst");
}

bool OnboardingDropParticles::IsEnabled() {
    // An inactive parent also makes the hint count as disabled.
    return gameObject().activeInHierarchy();
}

void OnboardingDropParticles::OnShow() {
    runtime().Invoke(
        *this, delay, [this] { Burst(); }, engine::TimeKind::Unscaled);
}

void OnboardingDropParticles::OnHide() {
    runtime().CancelInvokes(*this);
}

void OnboardingDropParticles::Burst() {
    // Checked when the delay ends, since the state may have changed since OnShow.
    if (!isActiveAndEnabled())
        return;
    if (auto* drops = gameObject().GetComponentInChildren<DropParticles>())
        drops->Burst(amount);
}

} // namespace Ostrel
