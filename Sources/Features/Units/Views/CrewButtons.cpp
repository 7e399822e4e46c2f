/*
 * Backs two buttons that act by creating request entities in the game context and leave the action
 * itself to whatever handles them. The buy button is driven by events: a change in round resources
 * or entry into Gameplay leads to Refresh, which sets price, colour and clickability together. The
 * ultimate button polls each frame, because its recharge depends on the clock. Init hooks Click to
 * the ButtonWrapper on the same object and OnDestroy unhooks it.
 */
#include "Sources/Features/Units/Views/CrewButtons.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/GameStateUtils.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/Systems/UltimateAttackSystems.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <string>

namespace Ostrel {

namespace {

constexpr glm::vec4 kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kUnaffordable{1.0f, 0.0f, 0.0f, 1.0f};

bool InGameplay(Contexts& contexts) {
    return GameStateUtils::IsInGameplay(contexts.meta());
}

} // namespace

// BuyRandomUnitButton

void BuyRandomUnitButton::DescribeFields(engine::FieldTable<BuyRandomUnitButton>& fields) {
    fields.Add("priceLabel", &BuyRandomUnitButton::priceLabel);
}

void BuyRandomUnitButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<UnitsService>(),
         context.Resolve<RoundResourcesService>());
}

void BuyRandomUnitButton::Init(Contexts& contexts, const UnitsService& units,
                               RoundResourcesService& resources) {
    _contexts = &contexts;
    _units = &units;
    _resources = &resources;
    // The hook is made only while no button is held, so a second Init does not add Click again and
    // make one press buy twice.
    if (!_button) {
        if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
            _button = engine::Ref<ButtonWrapper>(*button);
            // OnDestroy must pass the same object and method to Remove, as that pair is what
            // identifies the action.
            button->onSubmit.Add(ActionWrapper::Action(this, &BuyRandomUnitButton::Click));
        } else {
            runtime().log().Warning(kLogSource, "'{}' has no ButtonWrapper; it cannot buy",
                                    gameObject().name());
        }
    }
    // One listener entity carries both registrations, so destroying it ends both.
    MetaEntity& listener = _listener.Create(contexts.meta());
    listener.AddAnyRoundResourcesListener(static_cast<IAnyRoundResourcesListener*>(this));
    listener.AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void BuyRandomUnitButton::OnDestroy() {
    // The reference is empty when Init found no ButtonWrapper, and then there is nothing to
    // unhook.
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &BuyRandomUnitButton::Click));
    _button = nullptr;
    _listener.Destroy();
}

void BuyRandomUnitButton::OnAnyRoundResources(
    MetaEntity* /*entity*/, const std::shared_ptr<std::unordered_map<ResourceType, int>>& /*value*/) {
    Refresh();
}

void BuyRandomUnitButton::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    // Draws the price as a run begins, without waiting for the first change in resources.
    if (current == GameState::Gameplay)
        Refresh();
}

void BuyRandomUnitButton::Refresh() {
    // Init sets the contexts, units and resources together, so this one test stands for all three.
    if (_units == nullptr)
        return;
    const int price = _units->GetRandomUnitPrice();
    // One answer drives both the clickability and the label colour, so the two agree.
    const bool affordable = _resources->HasAmount(ResourceType::SoftCurrency, price);
    if (ButtonWrapper* button = _button.Get())
        button->Interactable(affordable);
    if (engine::TextLabel* label = priceLabel.Get()) {
        label->SetText(std::to_string(price));
        label->color = affordable ? kAffordable : kUnaffordable;
    }
}

void BuyRandomUnitButton::Click() {
    if (_units == nullptr)
        return;
    // Without a slot the unit could not be placed: nothing to pay for.
    const int price = _units->GetRandomUnitPrice();
    // The order matters: the slot test comes first, and a count of 0 skips TryPurchase altogether,
    // so no currency is taken for a unit that has nowhere to go.
    if (_contexts->game().GetGroup(GameMatcher::UnitSlot()).count() > 0 &&
        _resources->TryPurchase(ResourceType::SoftCurrency, price)) {
        // The request is created only after the purchase has succeeded; creating it earlier would
        // give the unit away when the payment fails.
        _contexts->game().CreateEntity()->isSpawnUnitRequest(true);
        runtime().log().Info(kLogSource, "bought a unit for {}; {} left", price,
                             _resources->GetAmount(ResourceType::SoftCurrency));
    }
    // Runs after a refused click as well, so a label that had gone stale is corrected by the press
    // itself.
    Refresh();
}

// UltimateAttackButton

void UltimateAttackButton::DescribeFields(engine::FieldTable<UltimateAttackButton>& fields) {
    fields.Add("fillImage", &UltimateAttackButton::fillImage);
    fields.Add("activeGroup", &UltimateAttackButton::activeGroup);
}

void UltimateAttackButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<CaptainConfig>(), context.Resolve<PerksService>(),
         context.Resolve<UnitsService>(), context.Resolve<SimpleUpgradesService>(),
         context.Resolve<FrameTimer>());
}

void UltimateAttackButton::Init(Contexts& contexts, const CaptainConfig& config, const PerksService& perks,
                                const UnitsService& units, const SimpleUpgradesService& upgrades,
                                const FrameTimer& timer) {
    _contexts = &contexts;
    _config = &config;
    _perks = &perks;
    _units = &units;
    _upgrades = &upgrades;
    _timer = &timer;
    // As with the buy button, a repeated Init must not hook Click twice, or one press would create
    // two requests.
    if (!_button)
        if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
            _button = engine::Ref<ButtonWrapper>(*button);
            button->onSubmit.Add(ActionWrapper::Action(this, &UltimateAttackButton::Click));
        }
    // The ready visuals start hidden and stay so until Update finds the recharge complete.
    if (engine::GameObject* group = activeGroup.Get())
        group->SetActive(false);
}

void UltimateAttackButton::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &UltimateAttackButton::Click));
    _button = nullptr;
}

// Switches the button and its ready visuals as one, so each path through Update leaves them in
// step.
void UltimateAttackButton::SetReady(bool ready) {
    if (ButtonWrapper* button = _button.Get())
        button->Interactable(ready);
    if (engine::GameObject* group = activeGroup.Get())
        group->SetActive(ready);
}

void UltimateAttackButton::Update() {
    if (_contexts == nullptr)
        return;
    // Left ready at a level's end, the button would fire in the next level before Gameplay.
    if (!InGameplay(*_contexts)) {
        SetReady(false);
        return;
    }
    GameEntity* captain = _contexts->game().captainEntity();
    // Without a captain or a last attack time there is nothing to measure the recharge from, so
    // the button counts as not ready.
    if (captain == nullptr || !captain->hasLastAttackTimestamp()) {
        SetReady(false);
        return;
    }
    const float elapsed = _timer->ScaledTime() - captain->lastAttackTimestamp().value;
    // Upgrades and units enter this time besides the perks, while the captain's ready particle
    // counts the perk alone, so the two need not turn ready at the same moment.
    const float recharge = UltimateNumbers::RechargeTime(*_config, *_perks, *_upgrades, *_units);
    if (engine::Image* fill = fillImage.Get())
        fill->SetFillAmount(recharge > 0.0f ? elapsed / recharge : 1.0f);
    // Reaching the recharge time exactly already counts as ready.
    SetReady(elapsed >= recharge);
}

void UltimateAttackButton::Click() {
    // The state is checked again here because a click can arrive after Gameplay has ended but
    // before the next Update disables the button.
    if (_contexts != nullptr && InGameplay(*_contexts))
        _contexts->game().CreateEntity()->isUltimateAttackRequest(true);
}

} // namespace Ostrel
