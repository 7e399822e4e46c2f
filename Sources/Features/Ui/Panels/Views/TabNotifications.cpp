/*
 * Shows a badge on a menu tab while that tab's panel offers something to buy. Resource, game-state
 * and current-panel events reach handlers that lead to RefreshIcon, which hides the icon or shows
 * it pulsing. Whether there is something to buy is left to the virtual HasSomethingToBuy, answered
 * by one class from upgrade prices and by the other from the crew upgrade rows. Init stores the
 * services and calls Listen last, since from then on an event may need them.
 */
#include "Sources/Features/Ui/Panels/Views/TabNotifications.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradePanel.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"

namespace Ostrel {

// TabNotification

void TabNotification::Listen(Contexts& contexts, engine::tween::TweenManager& tweens) {
    _contexts = &contexts;
    _tweens = &tweens;
    _resourcesListener.Create(contexts.meta())
        .AddAnyPersistentResourcesListener(static_cast<IAnyPersistentResourcesListener*>(this));
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    _panelListener.Create(contexts.ui())
        .AddAnyCurrentPanelListener(static_cast<IAnyCurrentPanelListener*>(this));
    // The resting scale is read before a pulse changes it; without an icon it stays at 1. A second
    // call in mid-pulse would take the enlarged scale for the resting one.
    if (engine::Image* image = icon.Get())
        _defaultScale = image->transform().localScale();
}

void TabNotification::OnDestroy() {
    // Matches the three Create calls in Listen, so that events stop with the badge.
    _resourcesListener.Destroy();
    _stateListener.Destroy();
    _panelListener.Destroy();
    // The tweens are linked to this behaviour and end with it.
}

void TabNotification::OnAnyPersistentResources(
    MetaEntity* /*entity*/, const std::shared_ptr<std::unordered_map<ResourceType, int>>& /*value*/) {
    RefreshIcon();
}

void TabNotification::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    if (current == GameState::MainMenu)
        RefreshIcon();
}

void TabNotification::OnAnyCurrentPanel(UiEntity* /*entity*/) {
    RefreshIcon();
}

// False without a current panel, a reference on it or a reference on the badge. The pointers
// themselves are compared, so both sides must share one SmartReference object; the null test keeps
// two missing references from matching.
bool TabNotification::OnItsOwnPanel() const {
    UiEntity* current = _contexts->ui().currentPanelEntity();
    return current != nullptr && current->hasSmartReference() && panelReference != nullptr &&
           current->smartReference().value == panelReference;
}

void TabNotification::RefreshIcon() {
    engine::Image* image = icon.Get();
    // Before Listen there are no contexts or tweens, so the call does nothing.
    if (_contexts == nullptr || image == nullptr)
        return;
    engine::Transform& iconTransform = image->transform();
    // Old tweens end first: two on one transform would fight over its scale.
    _pulse.Kill(true);
    _settle.Kill(true);
    // Started on each refresh and killed again below if the badge pulses, so it runs on only for a
    // badge that is being hidden.
    _settle = engine::tween::Scale(*_tweens, iconTransform, _defaultScale, kPulseDuration).SetLink(*this);
    if (OnItsOwnPanel()) {
        image->gameObject().SetActive(false);
        return;
    }
    const bool pulse = HasSomethingToBuy();
    if (pulse) {
        _settle.Kill();
        // A Yoyo loop swings between the scale it starts from and its target, so it must start at
        // rest: with a resting scale of 1 the icon goes 1, 1.5, 1 and so on.
        iconTransform.SetLocalScale(_defaultScale);
        _pulse = engine::tween::Scale(*_tweens, iconTransform, kPulseScale, kPulseDuration)
                     .SetLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Yoyo)
                     .SetLink(*this);
    }
    image->gameObject().SetActive(pulse);
}

// CaptainUpgradeTabNotification

void CaptainUpgradeTabNotification::DescribeFields(
    engine::FieldTable<CaptainUpgradeTabNotification>& fields) {
    // The base class has no DescribeFields, so each badge class lists the inherited icon and
    // panelReference itself.
    fields.Add("icon", &CaptainUpgradeTabNotification::icon, "The badge");
    fields.Add("panelReference", &CaptainUpgradeTabNotification::panelReference, "The captain panel");
}

void CaptainUpgradeTabNotification::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<engine::tween::TweenManager>(),
         context.Resolve<SimpleUpgradesService>(), context.Resolve<PersistentResourcesService>());
}

void CaptainUpgradeTabNotification::Init(Contexts& contexts, engine::tween::TweenManager& tweens,
                                         const SimpleUpgradesService& upgrades,
                                         PersistentResourcesService& resources) {
    _upgrades = &upgrades;
    _resources = &resources;
    Listen(contexts, tweens);
}

bool CaptainUpgradeTabNotification::HasSomethingToBuy() {
    const SimpleUpgradesService& u = *_upgrades;
    // A maxed upgrade never counts, whatever its price; the price getter still runs, as arguments
    // are evaluated before the call.
    const auto affordable = [this](bool maxed, int price) {
        return !maxed && _resources->HasAmount(ResourceType::SoftCurrency, price);
    };
    return affordable(u.IsHealthMaxed(), u.GetHealthPrice()) ||
           affordable(u.IsDamageMaxed(), u.GetDamagePrice()) ||
           affordable(u.IsAttackSpeedMaxed(), u.GetAttackSpeedPrice());
}

// CrewmatesUpgradeTabNotification

void CrewmatesUpgradeTabNotification::DescribeFields(
    engine::FieldTable<CrewmatesUpgradeTabNotification>& fields) {
    fields.Add("icon", &CrewmatesUpgradeTabNotification::icon, "The badge");
    fields.Add("panelReference", &CrewmatesUpgradeTabNotification::panelReference, "The crew panel");
    fields.Add("rows", &CrewmatesUpgradeTabNotification::rows, "The object the crew upgrade rows sit under");
}

void CrewmatesUpgradeTabNotification::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<engine::tween::TweenManager>(),
         context.Resolve<UnitsService>());
}

void CrewmatesUpgradeTabNotification::Init(Contexts& contexts, engine::tween::TweenManager& tweens,
                                           const UnitsService& units) {
    _units = &units;
    // A repeated Init would otherwise list rows twice. Rows added under the root later are not
    // seen until Init runs again.
    _unitUpgradePanels.clear();
    if (engine::GameObject* root = rows.Get()) {
        std::vector<UnitUpgradePanel*> found;
        root->GetComponentsInChildren(found);
        for (UnitUpgradePanel* panel : found)
            _unitUpgradePanels.emplace_back(panel);
    }
    Listen(contexts, tweens);
}

bool CrewmatesUpgradeTabNotification::HasSomethingToBuy() {
    for (const engine::Ref<UnitUpgradePanel>& row : _unitUpgradePanels) {
        const UnitUpgradePanel* panel = row.Get();
        // Rows that are gone or have no unit are passed over; with no rows at all the answer is
        // false.
        if (panel != nullptr && panel->unit != nullptr && _units->IsUpgradeAvailableForUnit(*panel->unit))
            return true;
    }
    return false;
}

} // namespace Ostrel
