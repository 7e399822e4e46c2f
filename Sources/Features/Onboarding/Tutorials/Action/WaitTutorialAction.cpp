/*
 * Schedules one callback when the step begins and moves the brain on when it arrives, in unscaled
 * time because the brain may hold the game clock at scale 0.
 */
#include "Sources/Features/Onboarding/Tutorials/Action/WaitTutorialAction.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneFields.h"

namespace Ostrel {

void WaitTutorialAction::DescribeFields(engine::FieldTable<WaitTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("time", &WaitTutorialAction::time, "Seconds of real time");
    fields.Add("allowGameplay", &WaitTutorialAction::allowGameplay);
}

void WaitTutorialAction::OnBegin() {
    // Bound to this step: a destroyed step is never called back.
    runtime().Invoke(
        *this, time, [this] { OnWaited(); }, engine::TimeKind::Unscaled);
}

void WaitTutorialAction::OnWaited() {
    // Without this check, a wait outliving its step would skip whichever step is current now.
    if (IsActive())
        Next();
}

} // namespace Ostrel
