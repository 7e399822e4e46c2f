/*
 * Sells upgrade levels: a button shows the next price of one track and, on a click, pays with soft
 * currency and raises the level component in the meta context. Init stores the services, hooks the
 * click and listens for resource changes, which redraw the button. Level changes are not listened
 * for, so a click redraws by itself at the end. The concrete classes differ in the track they
 * pass, and the switches below turn that track into the matching service call.
 */
#include "Sources/Features/Upgrades/Views/SimpleUpgradeButtons.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"

#include <string>

namespace Ostrel {

namespace {

constexpr glm::vec4 kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kUnaffordable{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace

// The member pointers are named through T so that each concrete class registers the fields it
// inherits. The template is defined in this file, so only code here can instantiate it.
template <typename T>
void SimpleUpgradeButton::DescribeButtonFields(engine::FieldTable<T>& fields) {
    fields.Add("priceLabel", &T::priceLabel);
    fields.Add("priceIcon", &T::priceIcon);
}

void SimpleUpgradeHealthButton::DescribeFields(engine::FieldTable<SimpleUpgradeHealthButton>& fields) {
    DescribeButtonFields(fields);
}

void SimpleUpgradeDamageButton::DescribeFields(engine::FieldTable<SimpleUpgradeDamageButton>& fields) {
    DescribeButtonFields(fields);
}

void SimpleUpgradeAttackSpeedButton::DescribeFields(
    engine::FieldTable<SimpleUpgradeAttackSpeedButton>& fields) {
    DescribeButtonFields(fields);
}

void SimpleUpgradeButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<SimpleUpgradesService>(),
         context.Resolve<PersistentResourcesService>());
}

void SimpleUpgradeButton::Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
                               PersistentResourcesService& resources) {
    _contexts = &contexts;
    _upgrades = &upgrades;
    _resources = &resources;
    // The click is hooked only while no button is held; otherwise a second Init would subscribe
    // again and one click could buy two levels.
    if (!_button) {
        if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
            _button = engine::Ref<ButtonWrapper>(*button);
            button->onSubmit.Add(ActionWrapper::Action(this, &SimpleUpgradeButton::OnButtonClicked));
        } else {
            runtime().log().Error(kLogSource, "'{}' has no ButtonWrapper; it cannot buy",
                                  gameObject().name());
        }
    }
    _listener.Create(contexts.meta())
        .AddAnyPersistentResourcesListener(static_cast<IAnyPersistentResourcesListener*>(this));
    RefreshButton();
}

void SimpleUpgradeButton::OnDestroy() {
    // The action is built from the same object and method as in Init, so that it matches the one
    // added there. The reference may already be empty if the button went first.
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &SimpleUpgradeButton::OnButtonClicked));
    _button = nullptr;
    _listener.Destroy();
}

void SimpleUpgradeButton::OnAnyPersistentResources(
    MetaEntity* /*entity*/, const std::shared_ptr<std::unordered_map<ResourceType, int>>& /*value*/) {
    RefreshButton();
}

bool SimpleUpgradeButton::IsMaxed() const {
    switch (_track) {
    case SimpleUpgradeTrack::Health:
        return _upgrades->IsHealthMaxed();
    case SimpleUpgradeTrack::Damage:
        return _upgrades->IsDamageMaxed();
    case SimpleUpgradeTrack::AttackSpeed:
        return _upgrades->IsAttackSpeedMaxed();
    }
    // A value outside the enum counts as maxed, which blocks buying.
    return true;
}

int SimpleUpgradeButton::Price() const {
    switch (_track) {
    case SimpleUpgradeTrack::Health:
        return _upgrades->GetHealthPrice();
    case SimpleUpgradeTrack::Damage:
        return _upgrades->GetDamagePrice();
    case SimpleUpgradeTrack::AttackSpeed:
        return _upgrades->GetAttackSpeedPrice();
    }
    return 0;
}

// A missing component counts as -1, so the first purchase stores level 0. Nothing is checked here:
// OnButtonClicked has already tested the top and taken the payment.
void SimpleUpgradeButton::RaiseLevel() {
    MetaContext& meta = _contexts->meta();
    switch (_track) {
    case SimpleUpgradeTrack::Health:
        meta.ReplaceSimpleUpgradeMaxHealth(
            (meta.hasSimpleUpgradeMaxHealth() ? meta.simpleUpgradeMaxHealth().level : -1) + 1);
        break;
    case SimpleUpgradeTrack::Damage:
        meta.ReplaceSimpleUpgradeBaseDamage(
            (meta.hasSimpleUpgradeBaseDamage() ? meta.simpleUpgradeBaseDamage().level : -1) + 1);
        break;
    case SimpleUpgradeTrack::AttackSpeed:
        meta.ReplaceSimpleUpgradeAttackSpeed(
            (meta.hasSimpleUpgradeAttackSpeed() ? meta.simpleUpgradeAttackSpeed().level : -1) + 1);
        break;
    }
}

void SimpleUpgradeButton::OnButtonClicked() {
    if (_upgrades == nullptr || _resources == nullptr)
        return;
    // The order matters: the top is tested first so that no payment is tried there, where Price is
    // 0, and the level rises only after the payment succeeded.
    if (!IsMaxed() && _resources->TryPurchase(ResourceType::SoftCurrency, Price()))
        RaiseLevel();
    // A redraw set off by the payment itself would still see the old level; this one comes after
    // RaiseLevel and shows the new one.
    RefreshButton();
}

void SimpleUpgradeButton::RefreshButton() {
    if (_upgrades == nullptr || _resources == nullptr)
        return;
    const bool maxed = IsMaxed();
    const int price = Price();
    // Only the top disables the button; with too little currency it stays clickable and
    // TryPurchase decides.
    if (ButtonWrapper* button = _button.Get())
        button->Interactable(!maxed);
    if (engine::TextLabel* label = priceLabel.Get()) {
        label->SetText(maxed ? std::string("MAX") : std::to_string(price));
        label->color = _resources->HasAmount(ResourceType::SoftCurrency, price) ? kAffordable : kUnaffordable;
    }
    if (engine::Image* icon = priceIcon.Get())
        icon->gameObject().SetActive(!maxed);
}

} // namespace Ostrel
