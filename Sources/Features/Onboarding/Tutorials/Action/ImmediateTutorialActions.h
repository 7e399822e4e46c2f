// Steps that act and move on at once.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"
#include "Sources/Features/SmartReferences/UiEntityReference.h"

#include <string>

// Declares the tutorial steps that do their work in OnBegin and do not wait. Three of them share a
// base that holds a ui reference and the contexts; the others derive from TutorialAction directly.
// Fields set in scene data are public and copied to clones, while injected pointers are private or
// protected and start null in a clone. A step therefore needs Inject or Init after cloning, before
// it begins.
class Contexts;

namespace Ostrel {

class FrameTimer;
class OnboardingService;

// Posts a window or panel request for the ui entity its reference names.
class UiRequestTutorialAction : public TutorialAction, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    // A cloned step would otherwise still refer to the original's objects; the map leads from
    // those to their clones.
    void RemapReferences(const engine::CloneMap& map) override { panelRef.RemapReferences(map); }

    // Names the window or panel that the request is about.
    UiEntityReference panelRef;

protected:
    // Protected, so this type can only be the base of a concrete step.
    UiRequestTutorialAction() = default;
    // Leaves out _contexts on purpose: the copy keeps its null default until it is injected
    // itself.
    UiRequestTutorialAction(const UiRequestTutorialAction& other)
        : TutorialAction(other)
        , engine::IInjectable(other)
        , panelRef(other.panelRef) {}
    // Null while there are no contexts.
    UiEntity* Referenced() const;

    // Not owned; set by Init.
    Contexts* _contexts = nullptr;
};

// Closes the referenced window by posting a WindowCloseRequest, and moves on without waiting for
// it to happen.
class CloseWindowTutorialAction final
    : public engine::Cloneable<CloseWindowTutorialAction, UiRequestTutorialAction> {
public:
    void OnBegin() override;
    static void DescribeFields(engine::FieldTable<CloseWindowTutorialAction>& fields);
};

// Opens the referenced window through a WindowOpenRequest.
class OpenWindowTutorialAction final
    : public engine::Cloneable<OpenWindowTutorialAction, UiRequestTutorialAction> {
public:
    void OnBegin() override;
    static void DescribeFields(engine::FieldTable<OpenWindowTutorialAction>& fields);
};

// Opens the referenced panel through a PanelOpenRequest.
class OpenPanelTutorialAction final
    : public engine::Cloneable<OpenPanelTutorialAction, UiRequestTutorialAction> {
public:
    void OnBegin() override;
    static void DescribeFields(engine::FieldTable<OpenPanelTutorialAction>& fields);
};

// Makes the button of a registered tutorial target interactable. The target must be registered
// before the step begins, as there is no retry: a missing one fails the run.
class EnableButtonTutorialAction final : public engine::Cloneable<EnableButtonTutorialAction, TutorialAction>,
                                         public engine::IInjectable {
public:
    EnableButtonTutorialAction() = default;
    // Copies the key but not the service pointer.
    EnableButtonTutorialAction(const EnableButtonTutorialAction& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , targetKey(other.targetKey) {}

    void Inject(engine::InjectContext& context) override;
    void Init(OnboardingService& onboarding) { _onboarding = &onboarding; }
    void OnBegin() override;
    static void DescribeFields(engine::FieldTable<EnableButtonTutorialAction>& fields);

    // The key under which the target was registered with OnboardingService, matched exactly.
    std::string targetKey;

private:
    OnboardingService* _onboarding = nullptr;
};

// Clears the ui context's selected button flag, if it is set.
class UnselectCurrentButtonTutorialAction final
    : public engine::Cloneable<UnselectCurrentButtonTutorialAction, TutorialAction>,
      public engine::IInjectable {
public:
    UnselectCurrentButtonTutorialAction() = default;
    // Has no fields of its own to copy; written out so that _contexts stays null in the clone.
    UnselectCurrentButtonTutorialAction(const UnselectCurrentButtonTutorialAction& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    void OnBegin() override;
    static void DescribeFields(engine::FieldTable<UnselectCurrentButtonTutorialAction>& fields);

private:
    Contexts* _contexts = nullptr;
};

// Stores completion now, before the rest of the steps: a later cancel keeps it.
class SaveTutorialAsCompletedAndContinueTutorialAction final
    : public engine::Cloneable<SaveTutorialAsCompletedAndContinueTutorialAction, TutorialAction> {
public:
    void OnBegin() override;
    static void DescribeFields(engine::FieldTable<SaveTutorialAsCompletedAndContinueTutorialAction>& fields);
};

// Sets the engine's time scale only; once its object goes off the engine
// runs at the game clock's scale again, so the two never disagree.
class SetTimeScaleTutorialAction final : public engine::Cloneable<SetTimeScaleTutorialAction, TutorialAction>,
                                         public engine::IInjectable {
public:
    SetTimeScaleTutorialAction() = default;
    // Takes over the scale only; the timer has to be injected again.
    SetTimeScaleTutorialAction(const SetTimeScaleTutorialAction& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , scale(other.scale) {}

    void Inject(engine::InjectContext& context) override;
    // Takes a pointer where the other steps take a reference, because null is a valid value here.
    void Init(FrameTimer* frameTimer) { _frameTimer = frameTimer; }
    void OnBegin() override;
    static void DescribeFields(engine::FieldTable<SetTimeScaleTutorialAction>& fields);

    // The default of 1 is also the scale OnDisable uses when there is no timer.
    float scale = 1.0f;

protected:
    // Undoes the change here because OnBegin has long returned by then: the scale has to hold
    // while later steps run, for as long as this object stays enabled.
    void OnDisable() override;

private:
    // Read in OnDisable for the scale to return to; this step does not change it.
    FrameTimer* _frameTimer = nullptr;
};

} // namespace Ostrel
