// The crew's two buttons on the head-up display: buy a random unit, fire the ultimate.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyRoundResourcesListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <string_view>

class Contexts;

namespace engine {
class GameObject;
class Image;
class TextLabel;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class ButtonWrapper;
class CaptainConfig;
class FrameTimer;
class PerksService;
class RoundResourcesService;
class SimpleUpgradesService;
class UnitsService;

// Shows the price of a random unit (white when affordable, red when not) and
// buys one on click. A click with no slot on the ship charges nothing.
class BuyRandomUnitButton final : public engine::Cloneable<BuyRandomUnitButton, engine::Behaviour>,
                                  public IAnyRoundResourcesListener,
                                  public IAnyGameStateListener,
                                  public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "BuyRandomUnitButton";

    BuyRandomUnitButton() = default;
    // A copy keeps the editor data only; it registers when it is injected.
    BuyRandomUnitButton(const BuyRandomUnitButton& other)
        : Cloneable(other)
        , IAnyRoundResourcesListener(other)
        , IAnyGameStateListener(other)
        , engine::IInjectable(other)
        , priceLabel(other.priceLabel) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const UnitsService& units, RoundResourcesService& resources);
    void OnAnyRoundResources(MetaEntity* entity,
                             const std::shared_ptr<std::unordered_map<ResourceType, int>>& value) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void Click();
    void Refresh();
    static void DescribeFields(engine::FieldTable<BuyRandomUnitButton>& fields);

    engine::Ref<engine::TextLabel> priceLabel;

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
    const UnitsService* _units = nullptr;
    RoundResourcesService* _resources = nullptr;
    engine::Ref<ButtonWrapper> _button;
    ListenerEntity<MetaEntity> _listener;
};

// Fills while the ultimate recharges and fires it once ready, during Gameplay only.
class UltimateAttackButton final : public engine::Cloneable<UltimateAttackButton, engine::Behaviour>,
                                   public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const CaptainConfig& config, const PerksService& perks,
              const UnitsService& units, const SimpleUpgradesService& upgrades, const FrameTimer& timer);
    void Click();
    static void DescribeFields(engine::FieldTable<UltimateAttackButton>& fields);

    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::GameObject> activeGroup;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetReady(bool ready);

    Contexts* _contexts = nullptr;
    const CaptainConfig* _config = nullptr;
    const PerksService* _perks = nullptr;
    const UnitsService* _units = nullptr;
    const SimpleUpgradesService* _upgrades = nullptr;
    const FrameTimer* _timer = nullptr;
    engine::Ref<ButtonWrapper> _button;
};

} // namespace Ostrel
