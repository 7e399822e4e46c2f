// The shop window's controls: one buy button per shown offer with its level
// stars, the skip button and the reroll button.
#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ui/Sprite.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyRoundResourcesListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Contexts;
class UiEntity;

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

namespace Common {
class LocalizationService;
}

class ButtonWrapper;
class CaptainConfig;
class ItemShop;

// The stars of an item's level: shown only for an item of limited amount,
// one star per possible level, lit up to the level reached.
class ItemLevelPanel final : public engine::Cloneable<ItemLevelPanel, engine::Behaviour> {
public:
    void SetProgress(const ItemConfig& config, int currentLevel);
    static void DescribeFields(engine::FieldTable<ItemLevelPanel>& fields);

    std::vector<engine::Ref<engine::Image>> levelStars;
    engine::AssetRef<engine::Sprite> activeSprite;
    engine::AssetRef<engine::Sprite> inactiveSprite;
};

// The window's ui entity, handed to the buttons that close it. They sit below
// the window without a ui entity of their own.
class ShopWindowPart : public engine::Behaviour, public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& contexts, UiObjectEntity& uoe) override;

protected:
    ShopWindowPart() = default;
    ShopWindowPart(const ShopWindowPart& other)
        : engine::Behaviour(other)
        , IUiObjectEntity(other) {}
    // Asks the window feature to close the shop window.
    void CloseWindow();
    // Clicks of the push button reach Click(); a second hook replaces the first.
    void HookClick(engine::Button* button);
    virtual void Click() = 0;
    void OnDestroy() override;

    Contexts* _contexts = nullptr;
    ItemShop* _shop = nullptr;

private:
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
    engine::ScopedConnection _click;
};

// Offers one drawn item for its own price; a click buys it and closes the
// shop. Without an item it is hidden and a click does nothing. The item's
// name and description are localisation codes, shown as they are without a
// localisation service or a text for them.
class ShopBuyButton final : public engine::Cloneable<ShopBuyButton, ShopWindowPart>,
                            public engine::IInjectable {
public:
    ShopBuyButton() = default;
    ShopBuyButton(const ShopBuyButton& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , image(other.image)
        , displayName(other.displayName)
        , price(other.price)
        , description(other.description)
        , levelView(other.levelView) {}

    void Inject(engine::InjectContext& context) override;
    void Init(ItemShop& shop, Common::LocalizationService* localization = nullptr);
    // The offer to show, null for none.
    void Show(const std::shared_ptr<ItemConfig>& item, int level);
    void Click() override;
    static void DescribeFields(engine::FieldTable<ShopBuyButton>& fields);

    engine::Ref<engine::Image> image;
    engine::Ref<engine::TextLabel> displayName;
    std::int32_t price = 0;
    engine::Ref<engine::TextLabel> description;
    engine::Ref<ItemLevelPanel> levelView;
    std::shared_ptr<ItemConfig> itemConfig;

private:
    std::string Localized(const std::string& code) const;

    Common::LocalizationService* _localization = nullptr;
};

// Closes the shop without buying.
class SkipChoiceButton final : public engine::Cloneable<SkipChoiceButton, ShopWindowPart>,
                               public engine::IInjectable {
public:
    SkipChoiceButton() = default;
    SkipChoiceButton(const SkipChoiceButton& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , button(other.button) {}

    void Inject(engine::InjectContext& context) override;
    void Init(ItemShop& shop);
    void Click() override;
    static void DescribeFields(engine::FieldTable<SkipChoiceButton>& fields);

    engine::Ref<engine::Button> button;
};

// Draws the offers again for the reroll fee (or a free reroll); shows the fee,
// or `freeText` (a localisation code, itself when it has no text) while free
// rerolls remain, and is interactable when affordable.
class ItemsRerollButton final : public engine::Cloneable<ItemsRerollButton, engine::Behaviour>,
                                public IAnyRoundResourcesListener,
                                public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "ItemsRerollButton";

    ItemsRerollButton() = default;
    ItemsRerollButton(const ItemsRerollButton& other)
        : Cloneable(other)
        , IAnyRoundResourcesListener(other)
        , engine::IInjectable(other)
        , priceText(other.priceText)
        , coinIcon(other.coinIcon)
        , freeText(other.freeText) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, ItemShop& shop, const CaptainConfig& config,
              Common::LocalizationService* localization = nullptr);
    void OnAnyRoundResources(MetaEntity* entity,
                             const std::shared_ptr<std::unordered_map<ResourceType, int>>& value) override;
    void Click();
    void UpdateButtonState();
    static void DescribeFields(engine::FieldTable<ItemsRerollButton>& fields);

    engine::Ref<engine::TextLabel> priceText;
    engine::Ref<engine::GameObject> coinIcon;
    std::string freeText = "FREE";

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    ItemShop* _shop = nullptr;
    const CaptainConfig* _config = nullptr;
    Common::LocalizationService* _localization = nullptr;
    engine::Ref<ButtonWrapper> _button;
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
