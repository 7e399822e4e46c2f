/*
 * Connects the shop window to the run of the game. Init subscribes to game state changes; entering
 * Gameplay then sets up listeners for shop requests and reroll counts in the game context. A
 * request opens the window and gives the shop its item list, and the shop's shown offers are
 * copied to the buy buttons. A reroll count change draws and copies them again. The window's
 * closed event leads back to the shop, which ends the pick.
 */
#include "Sources/Features/Shop/Views/ShopChoiceScreenView.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Shop/Services/ItemShop.h"
#include "Sources/Features/Shop/Views/ShopButtons.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Window.h"

#include <algorithm>
#include <cstddef>

namespace Ostrel {

void ShopChoiceScreenView::DescribeFields(engine::FieldTable<ShopChoiceScreenView>& fields) {
    fields.Add("itemButtons", &ShopChoiceScreenView::itemButtons, "In order; at most three");
}

void ShopChoiceScreenView::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<ItemShop>(), context.Resolve<PerksService>());
}

void ShopChoiceScreenView::Init(Contexts& contexts, ItemShop& shop, const PerksService& perks) {
    _contexts = &contexts;
    _shop = &shop;
    _perks = &perks;
    if (itemButtons.size() > static_cast<std::size_t>(ItemShop::kOfferCount)) {
        runtime().log().Warning(kLogSource, "'{}' has {} item buttons; only the first {} show offers",
                                gameObject().name(), itemButtons.size(), ItemShop::kOfferCount);
        // Surplus buttons are dropped from the list, so ShowOffers never touches them again.
        itemButtons.resize(ItemShop::kOfferCount);
    }
    // Keeps a repeated Init from subscribing to the closed event twice.
    if (!_window) {
        if (auto* window = gameObject().GetComponent<Window>()) {
            _window = engine::Ref<Window>(*window);
            window->closed.Add({this, &ShopChoiceScreenView::OnWindowClosed});
        } else {
            runtime().log().Warning(kLogSource, "'{}' has no Window; the shop cannot show",
                                    gameObject().name());
        }
    }
    // The window starts unseen through its canvas group, while the object's active state is left
    // alone.
    Hide();
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void ShopChoiceScreenView::OnDestroy() {
    if (Window* window = _window.Get())
        window->closed.Remove({this, &ShopChoiceScreenView::OnWindowClosed});
    // The subscription is gone, so the reference is cleared too; Init takes a set reference to
    // mean it is still subscribed.
    _window = nullptr;
    _stateListener.Destroy();
    _shopListener.Destroy();
}

void ShopChoiceScreenView::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    _entity = uoe.entity();
    // The index is kept beside the pointer to recognise the entity later; -1 goes with a null
    // entity.
    _entityCreationIndex = _entity != nullptr ? _entity->creationIndex() : -1;
}

void ShopChoiceScreenView::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    _entity = nullptr;
    _entityCreationIndex = -1;
}

void ShopChoiceScreenView::Hide() {
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) {
        // Alpha only changes the look; the two flags below keep the unseen window from taking
        // clicks or blocking those meant for objects behind it.
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void ShopChoiceScreenView::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    if (current != GameState::Gameplay) {
        // Left open when the run ends, the stopped time would hold the next level too.
        if (_shop != nullptr && _shop->IsOpen()) {
            _shop->Close();
            if (Window* window = _window.Get())
                window->Close();
        }
        return;
    }
    // The game context is new each run: listen on a fresh entity of it.
    GameEntity& listener = _shopListener.Create(_contexts->game());
    // Both listeners sit on the one fresh entity, so destroying it in OnDestroy ends both.
    listener.AddAnyOpenItemShopRequestListener(static_cast<IAnyOpenItemShopRequestListener*>(this));
    listener.AddAnyRerollCountListener(static_cast<IAnyRerollCountListener*>(this));
    gameObject().SetActive(true);
    Hide();
}

void ShopChoiceScreenView::OnAnyOpenItemShopRequest(
    GameEntity* /*entity*/, const std::shared_ptr<std::vector<std::shared_ptr<ItemConfig>>>& perks) {
    // The request is made only for the entity this view was given: if index 7 was remembered and
    // the reused entity now has 12, none is created.
    if (_entity != nullptr && _entity->isEnabled() && _entity->creationIndex() == _entityCreationIndex)
        _contexts->input().CreateEntity()->AddWindowOpenRequest(_entity);
    // The shop has to open before ShowOffers, which reads the offers from it.
    _shop->Open(perks.get());
    ShowOffers();
}

// The reroll button only asks the shop to reroll; the new offers reach the buy buttons here, once
// the count changes.
void ShopChoiceScreenView::OnAnyRerollCount(GameEntity* /*entity*/, int /*value*/) {
    _shop->Redraw();
    ShowOffers();
}

void ShopChoiceScreenView::ShowOffers() {
    const ItemList& shown = _shop->Shown();
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        ShopBuyButton* button = itemButtons[i].Get();
        if (button == nullptr)
            continue;
        // With three buttons and two offers, the third button gets null and level 0 and hides
        // itself. The level is looked up only for a real item.
        const std::shared_ptr<ItemConfig> item = i < shown.size() ? shown[i] : nullptr;
        button->Show(item, item ? _perks->GetItemLevel(item.get()) : 0);
    }
}

// Ends the pick on the shop's side when the window reports itself closed, whichever control asked
// for it.
void ShopChoiceScreenView::OnWindowClosed() {
    if (_shop != nullptr)
        _shop->Close();
}

} // namespace Ostrel
