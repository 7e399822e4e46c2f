/*
 * Times a press and turns a full one into a hold-submit request for the entity bound to this
 * object. A press starts the hold, Update adds frame time and CheckPointerEvent compares the
 * progress with the full duration; release and exit run that check once more and then stop the
 * hold. The request goes to the input context, where ButtonHoldSubmitSystem finds the events that
 * InitSubmitCallbacks put on the entity. OnEntityCreated has to run first, since without contexts
 * and a live entity no request is made.
 */
#include "Sources/Features/Ui/Buttons/HoldButtonWrapper.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

#include <algorithm>

namespace Ostrel {

// Copies settings only. The hold state, the entity binding and the three progress events start
// fresh, so a clone made in mid-hold is not itself held.
HoldButtonWrapper::HoldButtonWrapper(const HoldButtonWrapper& other)
    : Cloneable(other)
    , IUiObjectEntity(other)
    , engine::IPointerDownHandler(other)
    , engine::IPointerUpHandler(other)
    , engine::IPointerExitHandler(other)
    , onHoldSubmit(other.onHoldSubmit)
    , onNonInteractableHoldSubmit(other.onNonInteractableHoldSubmit)
    , holdDuration(other.holdDuration) {}

void HoldButtonWrapper::DescribeFields(engine::FieldTable<HoldButtonWrapper>& fields) {
    fields.Add("onHoldSubmit", &HoldButtonWrapper::onHoldSubmit, "Run on a full hold while interactable");
    fields.Add("onNonInteractableHoldSubmit", &HoldButtonWrapper::onNonInteractableHoldSubmit,
               "Run on a full hold while not interactable");
    // The check refuses 0, negative values and NaN, as none of them compares greater than 0.
    fields.AddChecked(
        "holdDuration", &HoldButtonWrapper::holdDuration, [](float value) { return value > 0.0f; },
        "a number of seconds above 0", "How long a press must last");
}

void HoldButtonWrapper::RemapReferences(const engine::CloneMap& map) {
    onHoldSubmit.RemapReferences(map);
    onNonInteractableHoldSubmit.RemapReferences(map);
}

UiEntity* HoldButtonWrapper::entity() const {
    // An entity slot can be reused, so an enabled entity is not proof enough. If index 7 was
    // stored and the slot now carries 12, the pointer names another element and null is returned.
    if (_entity == nullptr || !_entity->isEnabled() || _entity->creationIndex() != _entityCreationIndex)
        return nullptr;
    return _entity;
}

float HoldButtonWrapper::HoldProgress() const {
    // Code can set the public field past the field check; this keeps the division below away from
    // zero and counts such a hold as complete.
    if (holdDuration <= 0.0f)
        return 1.0f;
    return std::clamp(_currentHoldDuration / holdDuration, 0.0f, 1.0f);
}

void HoldButtonWrapper::OnPointerDown(const engine::PointerEventData& eventData) {
    if (_isHolding && eventData.pointerId != _pointerId)
        return;
    _isHolding = true;
    _hasSubmitted = false;
    _pointerId = eventData.pointerId;
    onHoldStarted.Invoke();
}

void HoldButtonWrapper::OnPointerUp(const engine::PointerEventData& eventData) {
    CheckPointerEvent(eventData.pointerId);
    StopHold();
}

void HoldButtonWrapper::OnPointerExit(const engine::PointerEventData& eventData) {
    CheckPointerEvent(eventData.pointerId);
    StopHold();
}

void HoldButtonWrapper::Update() {
    if (!_isHolding || _hasSubmitted)
        return;
    // With a duration of 1 second and frames of 0.25, the reported progress is 0.25, 0.5, 0.75 and
    // 1, and the fourth frame submits. After that the early return above stops the count.
    _currentHoldDuration += runtime().time().deltaTime();
    CheckPointerEvent(_pointerId);
}

void HoldButtonWrapper::LateUpdate() {
    // Kept until late in the frame the hold stopped, so the click that follows the release sees it.
    if (!_isHolding)
        _currentHoldDuration = 0.0f;
}

void HoldButtonWrapper::CheckPointerEvent(int pointerId) {
    if (pointerId != _pointerId || !_isHolding || _hasSubmitted)
        return;
    onHoldProgress.Invoke(HoldProgress());
    // Scrolling delays the submit but does not cancel it: time keeps adding up, progress stays
    // clamped at 1, and the next check after the drag ends submits.
    if (HoldProgress() >= 1.0f && !IsUserScrollingPanels()) {
        // Set before the request is made, so one hold gets one attempt even if the request is
        // dropped for want of an entity.
        _hasSubmitted = true;
        CreateHoldSubmitRequest();
    }
}

void HoldButtonWrapper::StopHold() {
    // An exit that follows a release ends here, so onHoldStopped is raised once per hold.
    if (!_isHolding)
        return;
    _isHolding = false;
    _hasSubmitted = false;
    _pointerId = 0;
    onHoldStopped.Invoke();
}

bool HoldButtonWrapper::IsUserScrollingPanels() const {
    // Before the entity is created, or with no scroller registered, nothing counts as scrolling.
    if (_contexts == nullptr || !_contexts->ui().hasPanelHorizontalScroller())
        return false;
    const auto& scroller = _contexts->ui().panelHorizontalScroller().value;
    return scroller != nullptr && scroller->IsDraggingHorizontally();
}

void HoldButtonWrapper::CreateHoldSubmitRequest() {
    UiEntity* bound = entity();
    if (_contexts == nullptr || bound == nullptr)
        return;
    _contexts->input().CreateEntity()->AddHoldSubmitRequest(bound);
}

void HoldButtonWrapper::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    _contexts = &contexts;
    _entity = uoe.entity();
    _entityCreationIndex = _entity->creationIndex();
    _entity->isHoldButton(true);
    InitSubmitCallbacks(uoe);
}

void HoldButtonWrapper::InitSubmitCallbacks(UiObjectEntity& uoe) {
    UiEntity* bound = uoe.entity();
    // The entity and the ActionWrapper share ownership of one event, so the submit system reaches
    // it through the entity alone. The size passed is one above the wrapper's own, so a wrapper
    // reporting 0 still gives 1.
    auto submit =
        std::make_shared<Common::BetterEvent<>>(static_cast<std::size_t>(onHoldSubmit.GetBufferSize()) + 1);
    bound->AddOnHoldSubmitAction(submit);
    onHoldSubmit.SetComponentActions(submit);
    auto nonInteractable = std::make_shared<Common::BetterEvent<>>(
        static_cast<std::size_t>(onNonInteractableHoldSubmit.GetBufferSize()) + 1);
    bound->AddOnNonInteractableHoldSubmitAction(nonInteractable);
    onNonInteractableHoldSubmit.SetComponentActions(nonInteractable);
}

void HoldButtonWrapper::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    onHoldSubmit.Unbind();
    onNonInteractableHoldSubmit.Unbind();
    // From here entity() returns null, which turns later submits, forced ones included, into
    // no-ops.
    _entity = nullptr;
    _entityCreationIndex = -1;
}

} // namespace Ostrel
