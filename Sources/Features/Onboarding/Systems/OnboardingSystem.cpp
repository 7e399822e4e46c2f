/*
 * Groups the tutorials' systems into one injectable feature: one system that sets up shared state,
 * one that cleans up events.
 */
#include "Sources/Features/Onboarding/Systems/OnboardingSystem.h"

#include "Sources/Features/Onboarding/Systems/OnboardingSystems.h"

#include <memory>

namespace Ostrel {

OnboardingSystem::OnboardingSystem(Contexts& contexts)
    : InjectableFeature("OnboardingSystem") {
    Add(std::make_unique<TutorialTargetsRegistryInitSystem>(contexts));
    Add(std::make_unique<TutorialEventDestroySystem>(contexts));
}

} // namespace Ostrel
