/*
 * Ties a clickable object to its ui entity. OnEntityCreated marks the entity as a button,
 * registers for its selection events and hands it the two submit events; OnEntityDestroyed takes
 * back the registrations. A click that passes the hold and scroll checks becomes a request entity
 * in the input context, while selection changes are passed straight on to the public events. After
 * binding, the entity is reached through entity(), which gives null once it has ended.
 */
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Buttons/FindParentContainerBehaviour.h"
#include "Sources/Features/Ui/Buttons/HoldButtonWrapper.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

// A copy starts unbound: contexts, entity and hold link keep their defaults until its own Awake
// and OnEntityCreated run. Listeners of onSelected and onUnselected are not carried over.
ButtonWrapper::ButtonWrapper(const ButtonWrapper& other)
    : Cloneable(other)
    , IUiObjectEntity(other)
    , IUiPostObjectEntityCreation(other)
    , engine::IPointerClickHandler(other)
    , ISelectedButtonListener(other)
    , ISelectedButtonRemovedListener(other)
    , onSubmit(other.onSubmit)
    , onNonInteractableSubmit(other.onNonInteractableSubmit)
    , _interactableDefaultState(other._interactableDefaultState) {}

void ButtonWrapper::DescribeFields(engine::FieldTable<ButtonWrapper>& fields) {
    fields.Add("onSubmit", &ButtonWrapper::onSubmit, "Run on a submit while the button is interactable");
    fields.Add("onNonInteractableSubmit", &ButtonWrapper::onNonInteractableSubmit,
               "Run on a submit while the button is not interactable");
    fields.Add("interactableDefaultState", &ButtonWrapper::_interactableDefaultState,
               "Whether the button starts interactable");
}

void ButtonWrapper::RemapReferences(const engine::CloneMap& map) {
    onSubmit.RemapReferences(map);
    onNonInteractableSubmit.RemapReferences(map);
}

void ButtonWrapper::Awake() {
    if (auto* hold = gameObject().GetComponent<HoldButtonWrapper>())
        _holdButtonWrapper = engine::Ref<HoldButtonWrapper>(*hold);
}

UiEntity* ButtonWrapper::entity() const {
    // The pointer alone proves nothing, as its object may serve a new entity. With index 4 stored
    // at binding and 9 found now, the answer is null.
    if (_entity == nullptr || !_entity->isEnabled() || _entity->creationIndex() != _entityCreationIndex)
        return nullptr;
    return _entity;
}

bool ButtonWrapper::Interactable() const {
    if (UiEntity* bound = entity())
        return bound->isInteractable();
    return _interactableDefaultState;
}

void ButtonWrapper::Interactable(bool value) {
    // Once bound, only the entity's flag changes; the default stays as it was, and a copy starts
    // from that default.
    if (UiEntity* bound = entity())
        bound->isInteractable(value);
    else
        _interactableDefaultState = value;
}

void ButtonWrapper::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    // These checks guard pointer clicks only; ForceSubmit goes directly to the request.
    if (HasHoldInProgress() || IsUserScrollingPanels())
        return;
    CreateSubmitRequest();
}

bool ButtonWrapper::HasHoldInProgress() const {
    const HoldButtonWrapper* hold = _holdButtonWrapper.Get();
    // A progress of exactly 0.5 still lets the click through.
    return hold != nullptr && hold->HoldProgress() > 0.5f;
}

bool ButtonWrapper::IsUserScrollingPanels() const {
    if (_contexts == nullptr)
        return false;
    MetaContext& meta = _contexts->meta();
    // Dragging blocks clicks in the main menu only; in another state, or with none set, the
    // scroller is not looked at.
    if (!meta.hasGameState() || meta.gameState().current != GameState::MainMenu)
        return false;
    UiContext& ui = _contexts->ui();
    if (!ui.hasPanelHorizontalScroller())
        return false;
    const auto& scroller = ui.panelHorizontalScroller().value;
    return scroller != nullptr && scroller->IsDraggingHorizontally();
}

void ButtonWrapper::CreateSubmitRequest() {
    // Before the entity exists there is nothing a request could name.
    UiEntity* bound = entity();
    if (_contexts == nullptr || bound == nullptr)
        return;
    _contexts->input().CreateEntity()->AddSubmitRequest(bound);
}

void ButtonWrapper::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    _contexts = &contexts;
    _entity = uoe.entity();
    _entityCreationIndex = _entity->creationIndex();
    _entity->isButton(true);
    // A value set through Interactable before the entity existed takes effect here.
    _entity->isInteractable(_interactableDefaultState);
    _entity->AddSelectedButtonListener(static_cast<ISelectedButtonListener*>(this));
    _entity->AddSelectedButtonRemovedListener(static_cast<ISelectedButtonRemovedListener*>(this));
    InitSubmitCallbacks(uoe);
}

void ButtonWrapper::InitSubmitCallbacks(UiObjectEntity& uoe) {
    UiEntity* bound = uoe.entity();
    // The extra place is for the scene-data call that SetComponentActions appends: three waiting
    // callbacks give a size of 4.
    auto submit =
        std::make_shared<Common::BetterEvent<>>(static_cast<std::size_t>(onSubmit.GetBufferSize()) + 1);
    bound->AddOnSubmitAction(submit);
    onSubmit.SetComponentActions(submit);
    auto nonInteractable = std::make_shared<Common::BetterEvent<>>(
        static_cast<std::size_t>(onNonInteractableSubmit.GetBufferSize()) + 1);
    bound->AddOnNonInteractableSubmitAction(nonInteractable);
    onNonInteractableSubmit.SetComponentActions(nonInteractable);
}

void ButtonWrapper::OnPostEntityCreation(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    // A parent window is linked only if its entity already exists, so the search belongs in this
    // later step.
    FindParentContainerBehaviour::TryFindParentContainer(uoe);
}

void ButtonWrapper::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    // The entity may have been destroyed (and its slot reused) by a context reset.
    if (UiEntity* bound = entity()) {
        bound->RemoveSelectedButtonListener(static_cast<ISelectedButtonListener*>(this));
        bound->RemoveSelectedButtonRemovedListener(static_cast<ISelectedButtonRemovedListener*>(this));
    }
    // Runs even when the entity is already gone, because each wrapper shares ownership of its
    // event and must still let go of it.
    onSubmit.Unbind();
    onNonInteractableSubmit.Unbind();
    _entity = nullptr;
    _entityCreationIndex = -1;
}

void ButtonWrapper::OnSelectedButton(UiEntity* /*entity*/) {
    onSelected.Invoke();
}

void ButtonWrapper::OnSelectedButtonRemoved(UiEntity* /*entity*/) {
    onUnselected.Invoke();
}

} // namespace Ostrel
