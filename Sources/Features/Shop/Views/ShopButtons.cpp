/*
 * Turns clicks in the shop window into calls on the shared ItemShop and shows its offers, levels
 * and reroll fee. The buy and skip buttons share a base that holds the click connection and the
 * window's ui entity, and they close the window by leaving a request in the input context. The
 * reroll button stands apart from that base: it leaves the window open and refreshes itself after
 * a click or a change of the round resources. Each button needs its Init before a click can reach
 * the shop.
 */
#include "Sources/Features/Shop/Views/ShopButtons.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Shop/Services/ItemShop.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"

#include <string>

namespace Ostrel {

// ItemLevelPanel

void ItemLevelPanel::DescribeFields(engine::FieldTable<ItemLevelPanel>& fields) {
    fields.Add("levelStars", &ItemLevelPanel::levelStars);
    fields.Add("activeSprite", &ItemLevelPanel::activeSprite);
    fields.Add("inactiveSprite", &ItemLevelPanel::inactiveSprite);
}

// With maxAmount 3, currentLevel 1 and five stars, the first star gets the active sprite, the next
// two the inactive one, and the last two are hidden. An item without a limited amount hides the
// whole panel.
void ItemLevelPanel::SetProgress(const ItemConfig& config, int currentLevel) {
    gameObject().SetActive(config.limitedAmount);
    for (std::size_t i = 0; i < levelStars.size(); ++i) {
        engine::Image* star = levelStars[i].Get();
        // An empty slot is skipped but still uses up its index, so the stars after it keep their
        // level.
        if (star == nullptr)
            continue;
        const int index = static_cast<int>(i);
        star->gameObject().SetActive(index < config.maxAmount);
        star->SetSprite(index < currentLevel ? activeSprite.get() : inactiveSprite.get());
    }
}

// ShopWindowPart

void ShopWindowPart::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    // The buy and skip buttons get their contexts here and not from Init, so CloseWindow does
    // nothing until the window has its entity.
    _contexts = &contexts;
    _entity = uoe.entity();
    _entityCreationIndex = _entity != nullptr ? _entity->creationIndex() : -1;
}

void ShopWindowPart::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    // The contexts pointer stays set; a null entity is enough to make CloseWindow return.
    _entity = nullptr;
    _entityCreationIndex = -1;
}

void ShopWindowPart::CloseWindow() {
    // The ui context may have handed the slot to another entity since.
    if (_contexts == nullptr || _entity == nullptr || !_entity->isEnabled() ||
        _entity->creationIndex() != _entityCreationIndex)
        return;
    // This only leaves a request that names the window entity; the window is not closed within
    // this call.
    _contexts->input().CreateEntity()->AddWindowCloseRequest(_entity);
}

void ShopWindowPart::HookClick(engine::Button* button) {
    // Disconnecting comes before the null check, so hooking a null button also ends the earlier
    // connection.
    _click.Disconnect();
    if (button != nullptr)
        _click = button->onClick().Connect([this] { Click(); });
}

void ShopWindowPart::OnDestroy() {
    // The connected callback holds a plain pointer to this object, so it must not outlive it.
    _click.Disconnect();
}

// ShopBuyButton

void ShopBuyButton::DescribeFields(engine::FieldTable<ShopBuyButton>& fields) {
    fields.Add("image", &ShopBuyButton::image);
    fields.Add("displayName", &ShopBuyButton::displayName);
    fields.Add("price", &ShopBuyButton::price, "What a buy charges, whatever the item's own prices");
    fields.Add("description", &ShopBuyButton::description);
    fields.Add("levelView", &ShopBuyButton::levelView);
}

// The service is passed as a pointer because Init also accepts none; injection always supplies
// one.
void ShopBuyButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ItemShop>(), &context.Resolve<Common::LocalizationService>());
}

void ShopBuyButton::Init(ItemShop& shop, Common::LocalizationService* localization) {
    _shop = &shop;
    _localization = localization;
    HookClick(gameObject().GetComponent<engine::Button>());
}

void ShopBuyButton::Show(const std::shared_ptr<ItemConfig>& item, int level) {
    // Stored even when null, so that Click on a button without an offer finds no item and returns.
    itemConfig = item;
    gameObject().SetActive(item != nullptr);
    if (!item)
        return;
    if (engine::TextLabel* label = displayName.Get())
        label->SetText(Localized(item->displayName));
    // The perk's description takes precedence; the item's own text is used only when it has no
    // perk config.
    if (engine::TextLabel* label = description.Get())
        label->SetText(Localized(item->perkConfig ? item->perkConfig->description : item->itemDescription));
    if (ItemLevelPanel* panel = levelView.Get())
        panel->SetProgress(*item, level);
}

std::string ShopBuyButton::Localized(const std::string& code) const {
    // The code is passed twice, as the key and as the text to fall back on.
    return _localization != nullptr ? _localization->GetLocalizedText(code, code) : code;
}

void ShopBuyButton::Click() {
    if (_shop == nullptr || !itemConfig)
        return;
    // A refused buy leaves the window open, so the player can still pick another offer, reroll or
    // skip.
    if (_shop->Buy(itemConfig, price))
        CloseWindow();
}

// SkipChoiceButton

void SkipChoiceButton::DescribeFields(engine::FieldTable<SkipChoiceButton>& fields) {
    fields.Add("button", &SkipChoiceButton::button);
}

void SkipChoiceButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ItemShop>());
}

void SkipChoiceButton::Init(ItemShop& shop) {
    _shop = &shop;
    engine::Button* push = button.Get();
    // The assigned button is preferred; without one, a button on this same object takes the
    // clicks.
    HookClick(push != nullptr ? push : gameObject().GetComponent<engine::Button>());
}

void SkipChoiceButton::Click() {
    if (_shop == nullptr)
        return;
    // Unlike a buy, a skip has no result to check, so the close request always follows.
    _shop->Skip();
    CloseWindow();
}

// ItemsRerollButton

void ItemsRerollButton::DescribeFields(engine::FieldTable<ItemsRerollButton>& fields) {
    fields.Add("priceText", &ItemsRerollButton::priceText);
    fields.Add("coinIcon", &ItemsRerollButton::coinIcon);
    fields.Add("freeText", &ItemsRerollButton::freeText,
               "Shown instead of the fee while free rerolls remain");
}

void ItemsRerollButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<ItemShop>(), context.Resolve<CaptainConfig>(),
         &context.Resolve<Common::LocalizationService>());
}

void ItemsRerollButton::Init(Contexts& contexts, ItemShop& shop, const CaptainConfig& config,
                             Common::LocalizationService* localization) {
    _contexts = &contexts;
    _localization = localization;
    _shop = &shop;
    _config = &config;
    // Guards against a second Init adding Click twice, which would make one press reroll two
    // times.
    if (!_button) {
        if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
            _button = engine::Ref<ButtonWrapper>(*button);
            // Named by object and method, so that OnDestroy can remove it by building the same
            // action again.
            button->onSubmit.Add(ActionWrapper::Action(this, &ItemsRerollButton::Click));
        } else {
            runtime().log().Warning(kLogSource, "'{}' has no ButtonWrapper; it cannot reroll",
                                    gameObject().name());
        }
    }
    // Earning or spending round resources can change whether the fee is affordable, so each change
    // refreshes the button.
    _listener.Create(contexts.meta())
        .AddAnyRoundResourcesListener(static_cast<IAnyRoundResourcesListener*>(this));
    // Sets the first state without waiting for a resource change.
    UpdateButtonState();
}

void ItemsRerollButton::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &ItemsRerollButton::Click));
    // With the reference cleared, a later Init would look up the wrapper and subscribe again.
    _button = nullptr;
    _listener.Destroy();
}

void ItemsRerollButton::OnAnyRoundResources(
    MetaEntity* /*entity*/, const std::shared_ptr<std::unordered_map<ResourceType, int>>& /*value*/) {
    UpdateButtonState();
}

void ItemsRerollButton::Click() {
    if (_shop != nullptr)
        _shop->Reroll();
    // A free reroll need not touch the round resources, so the listener alone could miss the new
    // count.
    UpdateButtonState();
}

void ItemsRerollButton::UpdateButtonState() {
    // Returns until both the round resources and the free reroll count exist. Init sets the
    // contexts, shop and config together, so checking the contexts covers the other two used
    // below.
    if (_contexts == nullptr || !_contexts->meta().hasRoundResources() ||
        !_contexts->game().hasFreeRerollsRemaining())
        return;
    const int free = _contexts->game().freeRerollsRemaining().value;
    if (ButtonWrapper* button = _button.Get())
        button->Interactable(_shop->CanReroll());
    // With no free rerolls and a rerollPrice of 5 the label reads "5" beside the coin icon; with 2
    // free rerolls it shows the free text and the icon is hidden.
    if (engine::TextLabel* label = priceText.Get())
        label->SetText(free <= 0                  ? std::to_string(_config->rerollPrice)
                       : _localization != nullptr ? _localization->GetLocalizedText(freeText, freeText)
                                                  : freeText);
    if (engine::GameObject* icon = coinIcon.Get())
        icon->SetActive(free <= 0);
}

} // namespace Ostrel
