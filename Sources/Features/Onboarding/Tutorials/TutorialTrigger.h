// The base of the behaviours that start a tutorial when their condition holds.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <functional>

namespace Ostrel {

class TutorialBrain;

class TutorialTrigger : public engine::Behaviour {
public:
    virtual bool ShouldRestartOnLevelFailure() { return false; }

    void Trigger();
    void TriggerWithCallback(std::function<void()> completedCallback);
    // Safe to repeat: once a brain is held it returns at once, so the finish event is subscribed
    // to a single time.
    void InitBrainReference();
    void OnTutorialFinished();
    TutorialBrain* tutorialBrain() const { return _tutorialBrain.Get(); }

protected:
    TutorialTrigger() = default;
    // Copies the base alone: a clone starts without brain, callback or subscription and looks for
    // the brain on its own object.
    TutorialTrigger(const TutorialTrigger& other)
        : engine::Behaviour(other) {}

private:
    engine::Ref<TutorialBrain> _tutorialBrain;
    std::function<void()> _completedCallback;
    // Assigned together with _tutorialBrain.
    Common::BetterEventSubscription<> _finished;
};

} // namespace Ostrel
