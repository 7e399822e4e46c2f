// The spotlight: a hole in the tutorial's overlay fitted over the target the
// player must press.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Onboarding/Tutorials/Interfaces/IOnboardingUI.h"
#include "Sources/Features/Onboarding/Tutorials/Interfaces/ITutorialBrainBeginListener.h"

#include <glm/vec3.hpp>

#include <string>

class Contexts;

namespace engine {
class CutoutMask;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class OnboardingService;
class TutorialTarget;

// Configured fields are public and registered through DescribeFields, while what is found at run
// time stays private. A target is looked up again each time a tutorial begins.
class UnmaskTutorialTargetWidget final
    : public engine::Cloneable<UnmaskTutorialTargetWidget, engine::Behaviour>,
      public IOnboardingUI,
      public ITutorialBrainBeginListener,
      public engine::IInjectable {
public:
    static constexpr float kNavigateDelaySeconds = 0.1f;

    UnmaskTutorialTargetWidget() = default;
    // Copies the configured fields and leaves _contexts, _onboarding and _target at their null
    // defaults, so a clone needs its own Inject or Init and its own target lookup. The list is
    // written by hand: a new configured field must be added here too, or clones silently get its
    // default.
    UnmaskTutorialTargetWidget(const UnmaskTutorialTargetWidget& other)
        : Cloneable(other)
        , IOnboardingUI(other)
        , ITutorialBrainBeginListener(other)
        , engine::IInjectable(other)
        , targetKey(other.targetKey)
        , offset(other.offset)
        , navigateToButton(other.navigateToButton)
        , useForcedSelectionForGamepad(other.useForcedSelectionForGamepad)
        , doNotAlign(other.doNotAlign)
        , getTargetOnShow(other.getTargetOnShow)
        , unmask(other.unmask) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, OnboardingService& onboarding);
    bool IsEnabled() override;
    void OnShow() override;
    // Hiding changes nothing here, so a target already found stays in _target.
    void OnHide() override {}
    // Runs the lookup without consulting getTargetOnShow, so a beginning tutorial refreshes the
    // target whatever that flag says.
    void OnTutorialBegin() override { GetTarget(); }
    void GetTarget();
    TutorialTarget* target() const;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<UnmaskTutorialTargetWidget>& fields);

    std::string targetKey;
    glm::vec3 offset{0.0f};
    bool navigateToButton = true;
    bool useForcedSelectionForGamepad = true;
    bool doNotAlign = false;
    bool getTargetOnShow = false;
    engine::Ref<engine::CutoutMask> unmask;

private:
    void OpenTargetWindow();

    // Null on construction and again in each clone, since the copy constructor skips both
    // pointers.
    Contexts* _contexts = nullptr;
    OnboardingService* _onboarding = nullptr;
    // Not copied either: a clone starts with no target instead of sharing the one its source had
    // found.
    engine::Ref<TutorialTarget> _target;
};

} // namespace Ostrel
