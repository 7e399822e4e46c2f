// The base of every tutorial step: the brain begins it, ends it and cancels
// it; the step moves the tutorial on by calling Next.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTypes.h"

#include <string_view>

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class TutorialAction : public engine::Cloneable<TutorialAction, engine::Behaviour> {
public:
    static constexpr std::string_view kLogSource = "TutorialAction";

    TutorialAction() = default;
    TutorialAction(const TutorialAction& other)
        : Cloneable(other)
        , notFor(other.notFor)
        , targetInput(other.targetInput) {}
    TutorialAction& operator=(const TutorialAction&) = delete;

    virtual void OnBegin() {}
    virtual void OnEnd() {}
    virtual void OnCancel() {}

    bool IsActive() const { return _isActive; }
    void Setup(TutorialBrain& brain);
    TutorialBrain* brain() const { return _brain.Get(); }
    void Begin();
    void End();
    void Next();

    // Steps of other kinds take these over with fields.Inherit<TutorialAction>().
    static void DescribeFields(engine::FieldTable<TutorialAction>& fields);

    bool notFor = false;
    TutorialInputTarget targetInput = TutorialInputTarget::All;

protected:
    // A step that cannot do its work (its target is gone) ends the run
    // instead of leaving the player in front of a wait that never ends.
    void FailRun(std::string_view what, std::string_view key, bool warning = false);

private:
    friend class TutorialBrain;
    void SetActive(bool value) { _isActive = value; }

    engine::Ref<TutorialBrain> _brain;
    bool _isActive = false;
};

} // namespace Ostrel
