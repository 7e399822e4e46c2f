#pragma once

#include "Engine/Core/Connection.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"

namespace Ostrel {

// Waits `time` seconds of real time, then moves on when it is still the
// step being waited on. The wait ends with the step's object.
class WaitTutorialAction : public engine::Cloneable<WaitTutorialAction, TutorialAction> {
public:
    WaitTutorialAction() = default;
    WaitTutorialAction(const WaitTutorialAction& other)
        : Cloneable(other)
        , time(other.time)
        , allowGameplay(other.allowGameplay) {}

    void OnBegin() override;
    static void DescribeFields(engine::FieldTable<WaitTutorialAction>& fields);

    float time = 1.0f;
    bool allowGameplay = false;

private:
    void OnWaited();
};

} // namespace Ostrel
