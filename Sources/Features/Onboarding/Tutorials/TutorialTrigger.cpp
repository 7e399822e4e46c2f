/*
 * Starts the tutorial brain found on the trigger's own object and runs a stored callback once when
 * that brain finishes. The brain is looked up when first needed and then kept with its
 * subscription.
 */
#include "Sources/Features/Onboarding/Tutorials/TutorialTrigger.h"

#include "Engine/Core/GameObject.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"

#include <utility>

namespace Ostrel {

void TutorialTrigger::Trigger() {
    InitBrainReference();
    if (TutorialBrain* brain = _tutorialBrain.Get())
        brain->BeginTutorial(this);
}

void TutorialTrigger::TriggerWithCallback(std::function<void()> completedCallback) {
    // Stored before triggering, so it is in place even if the brain finishes while beginning.
    _completedCallback = std::move(completedCallback);
    Trigger();
}

void TutorialTrigger::InitBrainReference() {
    if (_tutorialBrain)
        return;
    if (auto* brain = gameObject().GetComponent<TutorialBrain>()) {
        _tutorialBrain = engine::Ref<TutorialBrain>(*brain);
        _finished = brain->onFinished.Subscribe({this, &TutorialTrigger::OnTutorialFinished});
    }
}

void TutorialTrigger::OnTutorialFinished() {
    if (!_completedCallback)
        return;
    // Emptied before the call, so a callback that triggers again can store a new one without
    // losing it.
    auto callback = std::exchange(_completedCallback, nullptr);
    callback();
}

} // namespace Ostrel
