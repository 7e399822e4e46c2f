// The merge button of the head-up display and the merge window with its cards.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/SmartReferences/UiEntityReference.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyPickedListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyPickedRemovedListener.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class AssetDatabase;
class Image;
class TextLabel;
struct Sprite;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class ButtonWrapper;
class FrameTimer;
class UnitConfig;
class UnitsService;
class Window;

// Usable while a unit is Picked; a click stops game time and opens the merge window.
class MergeButton final : public engine::Cloneable<MergeButton, engine::Behaviour>,
                          public IAnyGameStateListener,
                          public IAnyPickedListener,
                          public IAnyPickedRemovedListener,
                          public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "MergeButton";

    MergeButton() = default;
    // A copy keeps the editor data only; it registers when it is injected.
    MergeButton(const MergeButton& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , IAnyPickedListener(other)
        , IAnyPickedRemovedListener(other)
        , engine::IInjectable(other)
        , windowToOpen(other.windowToOpen) {}
    MergeButton& operator=(const MergeButton&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, FrameTimer& frameTimer);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyPicked(GameEntity* entity) override;
    void OnAnyPickedRemoved(GameEntity* entity) override;
    void Click();
    void RemapReferences(const engine::CloneMap& map) override { windowToOpen.RemapReferences(map); }
    static void DescribeFields(engine::FieldTable<MergeButton>& fields);

    UiEntityReference windowToOpen;

protected:
    void OnDestroy() override;

private:
    void SetInteractable(bool value);

    Contexts* _contexts = nullptr;
    FrameTimer* _frameTimer = nullptr;
    engine::Ref<ButtonWrapper> _button;
    ListenerEntity<MetaEntity> _stateListener;
    ListenerEntity<GameEntity> _pickedListener;
};

// One offer of the merge window: the name, description, icon and behaviour
// icons of a unit type. A click raises UnitPicked with that type.
class MergeUnitCard final : public engine::Cloneable<MergeUnitCard, engine::Behaviour>,
                            public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "MergeUnitCard";

    MergeUnitCard() = default;
    MergeUnitCard(const MergeUnitCard& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , nameLabel(other.nameLabel)
        , descriptionLabel(other.descriptionLabel)
        , iconImage(other.iconImage)
        , behaviorIcons(other.behaviorIcons) {}
    MergeUnitCard& operator=(const MergeUnitCard&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Without an asset database the icons are shown without sprites.
    void Init(engine::AssetDatabase* assets);
    void SetCard(const std::shared_ptr<UnitConfig>& config);
    void Click();
    const std::shared_ptr<UnitConfig>& config() const { return _config; }
    static void DescribeFields(engine::FieldTable<MergeUnitCard>& fields);

    engine::Ref<engine::TextLabel> nameLabel;
    engine::Ref<engine::TextLabel> descriptionLabel;
    engine::Ref<engine::Image> iconImage;
    std::vector<engine::Ref<engine::Image>> behaviorIcons;
    // NOLINTNEXTLINE(readability-identifier-naming): the design's name
    Common::BetterEvent<const std::shared_ptr<UnitConfig>&> UnitPicked{10};

protected:
    void OnDestroy() override;

private:
    const engine::Sprite* SpriteOf(const std::string& id);

    engine::AssetDatabase* _assets = nullptr;
    std::shared_ptr<UnitConfig> _config;
    engine::Ref<ButtonWrapper> _button;
};

// Fills its cards with the next evolution level of the Picked unit when it
// opens, closing itself when there is none; a picked card asks for the merge.
// However it closes, game time runs again.
class MergeWindow final : public engine::Cloneable<MergeWindow, engine::Behaviour>,
                          public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "MergeWindow";

    MergeWindow() = default;
    MergeWindow(const MergeWindow& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , cards(other.cards) {}
    MergeWindow& operator=(const MergeWindow&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const UnitsService& units, FrameTimer& frameTimer);
    void OnUnitPicked(const std::shared_ptr<UnitConfig>& config);
    static void DescribeFields(engine::FieldTable<MergeWindow>& fields);

    std::vector<engine::Ref<MergeUnitCard>> cards;

protected:
    void OnDestroy() override;

private:
    void OnOpened();
    void OnClosed();

    Contexts* _contexts = nullptr;
    const UnitsService* _units = nullptr;
    FrameTimer* _frameTimer = nullptr;
    engine::Ref<Window> _window;
    Common::BetterEventSubscription<> _opened;
    Common::BetterEventSubscription<> _closed;
    std::vector<Common::BetterEventSubscription<const std::shared_ptr<UnitConfig>&>> _picks;
};

} // namespace Ostrel
