/*
 * Cuts a hole in a mask over a tutorial target found by key, and can ask for the closed window
 * around that target to be opened. GetTarget stores the target and copies its image's shape to the
 * mask. OnShow may repeat that lookup and then queues OpenTargetWindow, which uses whatever target
 * is stored when the delay ends. Init must supply the service first, since without it each lookup
 * clears the target.
 */
#include "Sources/Features/Onboarding/Tutorials/Views/UnmaskTutorialTargetWidget.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/CutoutMask.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

void UnmaskTutorialTargetWidget::DescribeFields(engine::FieldTable<UnmaskTutorialTargetWidget>& fields) {
    fields.Add("targetKey", &UnmaskTutorialTargetWidget::targetKey);
    fields.Add("offset", &UnmaskTutorialTargetWidget::offset, "Growth of the hole on each side");
    fields.Add("navigateToButton", &UnmaskTutorialTargetWidget::navigateToButton,
               "Open the closed window the target sits in");
    fields.Add("useForcedSelectionForGamepad", &UnmaskTutorialTargetWidget::useForcedSelectionForGamepad);
    fields.Add("doNotAlign", &UnmaskTutorialTargetWidget::doNotAlign);
    fields.Add("getTargetOnShow", &UnmaskTutorialTargetWidget::getTargetOnShow);
    fields.Add("unmask", &UnmaskTutorialTargetWidget::unmask,
               "The mask; the first among its children when unset");
}

void UnmaskTutorialTargetWidget::RemapReferences(const engine::CloneMap& map) {
    unmask = map.Remap(unmask);
}

void UnmaskTutorialTargetWidget::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<OnboardingService>());
}

void UnmaskTutorialTargetWidget::Init(Contexts& contexts, OnboardingService& onboarding) {
    _contexts = &contexts;
    _onboarding = &onboarding;
}

TutorialTarget* UnmaskTutorialTargetWidget::target() const {
    return _target.Get();
}

bool UnmaskTutorialTargetWidget::IsEnabled() {
    const auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    // A group faded to zero counts as disabled, while a widget without a group counts as enabled.
    return group == nullptr || group->alpha > 0.0f;
}

void UnmaskTutorialTargetWidget::GetTarget() {
    TutorialTarget* found = _onboarding != nullptr ? _onboarding->GetTutorialTarget(targetKey) : nullptr;
    // Stored before the doNotAlign exit, so a widget that leaves the mask alone still has a target
    // to navigate to. A failed lookup clears the old one.
    _target = found != nullptr ? engine::Ref<TutorialTarget>(*found) : nullptr;
    if (found == nullptr || doNotAlign)
        return;
    // The mask found is kept, so later calls skip the search.
    if (!unmask)
        if (auto* mask = gameObject().GetComponentInChildren<engine::CutoutMask>(true))
            unmask = engine::Ref<engine::CutoutMask>(*mask);
    engine::CutoutMask* mask = unmask.Get();
    engine::GameObject* object = found->TargetObject();
    if (mask == nullptr || object == nullptr)
        return;
    auto* image = object->GetComponentInChildren<engine::Image>(true);
    // An image's own rectangle is preferred to the target's, so the hole follows the picture that
    // is drawn, which may sit on a child. Without an image the hole takes the object's rectangle,
    // no sprite and a multiplier of 1.
    engine::RectTransform* rect = image != nullptr ? image->gameObject().GetComponent<engine::RectTransform>()
                                                   : object->GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        return;
    // Written only after every check has passed, so an early exit leaves the mask with its
    // previous fit.
    mask->fitTarget = engine::Ref<engine::RectTransform>(*rect);
    mask->offset = offset;
    mask->sprite = image != nullptr ? image->sprite() : nullptr;
    mask->pixelsPerUnitMultiplier = image != nullptr ? image->pixelsPerUnitMultiplier : 1.0f;
}

void UnmaskTutorialTargetWidget::OnShow() {
    // Looking up again on each show picks up a target registered since the last one. Otherwise the
    // target from an earlier GetTarget call is used.
    if (getTargetOnShow) {
        _target = nullptr;
        GetTarget();
    }
    // The call queued below runs on unscaled time, so a stopped game clock does not hold it back.
    if (!navigateToButton)
        return;
    // Stopped with the widget's object, like a routine of it.
    runtime().Invoke(
        *this, kNavigateDelaySeconds, [this] { OpenTargetWindow(); }, engine::TimeKind::Unscaled);
}

void UnmaskTutorialTargetWidget::OpenTargetWindow() {
    const TutorialTarget* found = _target.Get();
    // The target may have gone or the widget been disabled during the delay, so both are checked
    // here and not in OnShow.
    if (found == nullptr || _contexts == nullptr || !isActiveAndEnabled())
        return;
    // The bridge is taken from the object that carries the TutorialTarget, which can differ from
    // its TargetObject().
    const auto* bridge = found->gameObject().GetComponent<UiObjectEntity>();
    UiEntity* entity = bridge != nullptr ? bridge->entity() : nullptr;
    if (entity == nullptr || !entity->hasParentContainer())
        return;
    UiEntity* window = entity->parentContainer().value;
    // The window is not opened here: a new input entity carries the request. A window already open
    // gets none.
    if (window != nullptr && window->isWindow() && !window->isOpened())
        _contexts->input().CreateEntity()->AddWindowOpenRequest(window);
}

} // namespace Ostrel
