/*
 * Ties two views to the persistent resource store: one pays a price when its button submits, the
 * other adds a set amount on pointer down. Inject hands each view the store through Init, and
 * until then a press does nothing. In the purchase view, Awake finds the button and subscribes to
 * it, SetPrice updates the label and the button, OnClick pays and raises the event, and OnDestroy
 * takes the subscription back.
 */
#include "Sources/Features/Resources/Views/ResourcePurchaseViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Views/ResourceLabels.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

namespace Ostrel {

void PurchaseButton::DescribeFields(engine::FieldTable<PurchaseButton>& fields) {
    fields.Add("priceLabel", &PurchaseButton::priceLabel, "Optional: shows the same price");
}

void PurchaseButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<PersistentResourcesService>());
}

void PurchaseButton::Awake() {
    auto* button = gameObject().GetComponent<ButtonWrapper>();
    if (button == nullptr) {
        runtime().log().Warning("PurchaseButton", "'{}' has no ButtonWrapper; it cannot be pressed",
                                gameObject().name());
        return;
    }
    // Stays empty when Awake returned early; SetPrice and OnDestroy then skip the button.
    _button = engine::Ref<ButtonWrapper>(*button);
    button->onSubmit.Add(ActionWrapper::Action(this, &PurchaseButton::OnClick));
}

void PurchaseButton::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &PurchaseButton::OnClick));
    _button = nullptr;
}

void PurchaseButton::SetPrice(Resource price) {
    _price = price;
    if (ResourcePriceLabel* label = priceLabel.Get())
        label->SetPrice(price);
    // Needs both Awake and Inject to have run; before that the price is stored but the button
    // keeps its state.
    if (ButtonWrapper* button = _button.Get(); button != nullptr && _resources != nullptr)
        button->Interactable(_resources->HasAmount(price));
}

void PurchaseButton::OnClick() {
    // The store decides at the moment of the click, whatever state SetPrice left the button in,
    // and listeners hear only of a payment that went through.
    if (_resources != nullptr && _resources->TryPurchase(_price))
        onPurchased.Invoke();
}

void OnClickPersistentResourceAddBehaviour::DescribeFields(
    engine::FieldTable<OnClickPersistentResourceAddBehaviour>& fields) {
    fields.Add("type", &OnClickPersistentResourceAddBehaviour::type);
    fields.Add("delta", &OnClickPersistentResourceAddBehaviour::delta);
}

void OnClickPersistentResourceAddBehaviour::Inject(engine::InjectContext& context) {
    Init(context.Resolve<PersistentResourcesService>());
}

void OnClickPersistentResourceAddBehaviour::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    if (_resources != nullptr)
        _resources->Add(type, delta);
}

} // namespace Ostrel
