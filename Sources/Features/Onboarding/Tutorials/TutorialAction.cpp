/*
 * Ties a step to the brain that collected it and hands control back to that brain. Setup has to
 * come first: until then Next does nothing, and FailRun logs but has no run to cancel.
 */
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"

namespace Ostrel {

void TutorialAction::DescribeFields(engine::FieldTable<TutorialAction>& fields) {
    fields.Add("notFor", &TutorialAction::notFor, "Run the step for every input device but targetInput");
    fields.Add("targetInput", &TutorialAction::targetInput, "The input device the step is for");
}

void TutorialAction::Setup(TutorialBrain& brain) {
    _brain = engine::Ref<TutorialBrain>(brain);
}

void TutorialAction::Begin() {
    // The flag is set after OnBegin, so IsActive is still false inside it.
    OnBegin();
    _isActive = true;
}

void TutorialAction::End() {
    // Keeps OnEnd from running for a step that is not active, or twice for one that is.
    if (!_isActive)
        return;
    OnEnd();
    _isActive = false;
}

void TutorialAction::Next() {
    if (TutorialBrain* owner = _brain.Get())
        owner->NextAction();
}

void TutorialAction::FailRun(std::string_view what, std::string_view key, bool warning) {
    TutorialBrain* owner = _brain.Get();
    const std::string tutorial = owner != nullptr ? owner->uniqueKey : std::string("<no brain>");
    if (warning)
        runtime().log().Warning(kLogSource, "tutorial '{}', step '{}': {} '{}'; the tutorial is cancelled",
                                tutorial, gameObject().name(), what, key);
    else
        runtime().log().Error(kLogSource, "tutorial '{}', step '{}': {} '{}'; the tutorial is cancelled",
                              tutorial, gameObject().name(), what, key);
    // Cancelled last, after the names are logged, because step callbacks run by Cancel may destroy
    // objects.
    if (owner != nullptr)
        owner->Cancel();
}

} // namespace Ostrel
