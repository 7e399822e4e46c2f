// Views that spend or grant persistent currency.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Input/PointerEventData.h"
#include "Sources/Features/Resources/ResourceTypes.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class ButtonWrapper;
class PersistentResourcesService;
class ResourcePriceLabel;

// Pays its price from the persistent store when its button submits; a
// purchase that cannot be paid changes nothing and tells no one. Callers set
// the price; the button is interactable while the store can pay it.
class PurchaseButton final : public engine::Cloneable<PurchaseButton, engine::Behaviour>,
                             public engine::IInjectable {
public:
    PurchaseButton() = default;
    PurchaseButton(const PurchaseButton& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , priceLabel(other.priceLabel) {}
    PurchaseButton& operator=(const PurchaseButton&) = delete;

    Common::BetterEvent<> onPurchased{10};
    engine::Ref<ResourcePriceLabel> priceLabel;

    void Inject(engine::InjectContext& context) override;
    void Init(PersistentResourcesService& resources) { _resources = &resources; }
    void SetPrice(Resource price);
    Resource price() const { return _price; }
    // The submit handler of the button.
    void OnClick();

    static void DescribeFields(engine::FieldTable<PurchaseButton>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<ButtonWrapper> _button;
    Resource _price;
    PersistentResourcesService* _resources = nullptr;
};

// A developer aid: pressing the object adds `delta` of `type` to the persistent store.
class OnClickPersistentResourceAddBehaviour final
    : public engine::Cloneable<OnClickPersistentResourceAddBehaviour, engine::Behaviour>,
      public engine::IInjectable,
      public engine::IPointerDownHandler {
public:
    OnClickPersistentResourceAddBehaviour() = default;
    OnClickPersistentResourceAddBehaviour(const OnClickPersistentResourceAddBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , type(other.type)
        , delta(other.delta) {}
    OnClickPersistentResourceAddBehaviour& operator=(const OnClickPersistentResourceAddBehaviour&) = delete;

    ResourceType type = ResourceType::SoftCurrency;
    int delta = 0;

    void Inject(engine::InjectContext& context) override;
    void Init(PersistentResourcesService& resources) { _resources = &resources; }
    void OnPointerDown(const engine::PointerEventData& eventData) override;

    static void DescribeFields(engine::FieldTable<OnClickPersistentResourceAddBehaviour>& fields);

private:
    PersistentResourcesService* _resources = nullptr;
};

} // namespace Ostrel
