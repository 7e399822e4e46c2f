/*
 * Answers whether a tutorial is completed, from storage, and keeps the map from key to tutorial
 * target, which lives in the meta context and not in the service. Target methods reach the map
 * through RegistryOf, which copes with missing contexts and a missing map. A last query tells
 * gameplay whether the current step lets input through.
 */
#include "Sources/Features/Onboarding/Services/OnboardingService.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitTutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"
#include "Sources/Features/Saves/SaveKeys.h"

#include <memory>

namespace Ostrel {

namespace {

using Registry = std::unordered_map<std::string, engine::Ref<TutorialTarget>>;

// Targets of the core scene register while its container is built, before the
// onboarding systems initialise: the first registration makes the map.
Registry* RegistryOf(Contexts* contexts, bool create) {
    if (contexts == nullptr)
        return nullptr;
    MetaContext& meta = contexts->meta();
    // The component can be present with an empty pointer, so both are checked. Only registration
    // passes create; lookups and removals must not make a map as a side effect.
    if (!meta.hasTutorialTargetsRegistry() || !meta.tutorialTargetsRegistry().value) {
        if (!create)
            return nullptr;
        meta.ReplaceTutorialTargetsRegistry(std::make_shared<Registry>());
    }
    return meta.tutorialTargetsRegistry().value.get();
}

} // namespace

// A key that was never stored counts as not finished.
bool OnboardingService::IsTutorialFinished(std::string_view uniqueKey) {
    return _storage.GetBool(std::string(SaveKeys::tutorialPrefix) + std::string(uniqueKey), false);
}

void OnboardingService::RegisterTutorialTarget(TutorialTarget& target) {
    // Assignment through the index means a second target with the same key replaces the first.
    if (Registry* registry = RegistryOf(_contexts, true))
        (*registry)[target.key] = engine::Ref<TutorialTarget>(target);
}

void OnboardingService::UnregisterTutorialTarget(const TutorialTarget& target) {
    UnregisterTutorialTarget(target.key);
}

void OnboardingService::UnregisterTutorialTarget(std::string_view key) {
    if (Registry* registry = RegistryOf(_contexts, false))
        registry->erase(std::string(key));
}

// Gives null in three cases: no registry, no entry for the key, or an entry whose reference no
// longer yields a target.
TutorialTarget* OnboardingService::GetTutorialTarget(std::string_view key) const {
    Registry* registry = RegistryOf(_contexts, false);
    if (registry == nullptr)
        return nullptr;
    const auto found = registry->find(std::string(key));
    return found != registry->end() ? found->second.Get() : nullptr;
}

bool OnboardingService::IsTutorialTargetRegistered(const TutorialTarget& target) const {
    return IsTutorialTargetRegistered(target.key);
}

// Looks at the entry alone and does not follow its reference, so it can be true where
// GetTutorialTarget returns null. Use that method when the object itself is needed.
bool OnboardingService::IsTutorialTargetRegistered(std::string_view key) const {
    Registry* registry = RegistryOf(_contexts, false);
    return registry != nullptr && registry->find(std::string(key)) != registry->end();
}

// With no current step, input is allowed. With one, it is blocked unless the step is a
// WaitTutorialAction with allowGameplay set; a step that is set but no longer exists blocks it as
// well.
bool OnboardingService::ShouldCurrentTutorialActionAllowGameplayInput() const {
    if (_contexts == nullptr || !_contexts->game().hasCurrentTutorialAction())
        return true;
    const TutorialAction* action = _contexts->game().currentTutorialAction().value.Get();
    if (action == nullptr)
        return false;
    const auto* wait = dynamic_cast<const WaitTutorialAction*>(action);
    return wait != nullptr && wait->allowGameplay;
}

} // namespace Ostrel
