// The shop window: opens on the merchant's request, shows the three drawn
// offers on its buy buttons and draws again on a reroll. However the window
// closes (a buy, a skip, another close, the game leaving Gameplay) the shop
// ends its pick and the time runs again.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyOpenItemShopRequestListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyRerollCountListener.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;
class UiEntity;

namespace engine {
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class ItemShop;
class PerksService;
class ShopBuyButton;
class Window;

class ShopChoiceScreenView final : public engine::Cloneable<ShopChoiceScreenView, engine::Behaviour>,
                                   public IUiObjectEntity,
                                   public IAnyGameStateListener,
                                   public IAnyOpenItemShopRequestListener,
                                   public IAnyRerollCountListener,
                                   public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "ShopChoiceScreenView";

    ShopChoiceScreenView() = default;
    // A copy keeps the editor data only; it registers when it is injected.
    ShopChoiceScreenView(const ShopChoiceScreenView& other)
        : Cloneable(other)
        , IUiObjectEntity(other)
        , IAnyGameStateListener(other)
        , IAnyOpenItemShopRequestListener(other)
        , IAnyRerollCountListener(other)
        , engine::IInjectable(other)
        , itemButtons(other.itemButtons) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, ItemShop& shop, const PerksService& perks);

    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void
    OnAnyOpenItemShopRequest(GameEntity* entity,
                             const std::shared_ptr<std::vector<std::shared_ptr<ItemConfig>>>& perks) override;
    void OnAnyRerollCount(GameEntity* entity, int value) override;

    static void DescribeFields(engine::FieldTable<ShopChoiceScreenView>& fields);

    // At most three: one per drawn offer.
    std::vector<engine::Ref<ShopBuyButton>> itemButtons;

protected:
    void OnDestroy() override;

private:
    void ShowOffers();
    void Hide();
    void OnWindowClosed();

    Contexts* _contexts = nullptr;
    ItemShop* _shop = nullptr;
    const PerksService* _perks = nullptr;
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
    engine::Ref<Window> _window;
    ListenerEntity<MetaEntity> _stateListener;
    ListenerEntity<GameEntity> _shopListener;
};

} // namespace Ostrel
