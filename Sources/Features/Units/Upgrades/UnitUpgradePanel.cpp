/*
 * Shows the price, power and maximum state of one unit type's upgrade and buys the next level on a
 * click. Init checks the unit type, hooks the button and registers for changes of resources and
 * upgrade levels; both events lead to Refresh, which redraws everything from the services. A
 * purchase takes the price, raises the level in the shared map and publishes that map again.
 * OnDestroy undoes the button hook and the listener, so neither can call a destroyed panel.
 */
#include "Sources/Features/Units/Upgrades/UnitUpgradePanel.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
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
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <string>

namespace Ostrel {

namespace {

constexpr glm::vec4 kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kUnaffordable{1.0f, 0.0f, 0.0f, 1.0f};

// Accepts null, so callers can pass an optional reference without testing it first.
void Show(engine::GameObject* object, bool visible) {
    if (object != nullptr)
        object->SetActive(visible);
}

} // namespace

// Matches by ID and not by address, so a separately loaded asset of the same type counts as
// listed. Empty entries are skipped.
bool IsListedInMergeFamilies(const UnitsConfig& config, const UnitConfig& unit) {
    for (const MergingList& family : config.merging)
        for (const EvolutionLevel& level : family.evolutionTree)
            for (const auto& listed : level.evolutionAlternatives)
                if (listed && listed->ID == unit.ID)
                    return true;
    return false;
}

void UnitUpgradePanel::DescribeFields(engine::FieldTable<UnitUpgradePanel>& fields) {
    fields.Add("unit", &UnitUpgradePanel::unit);
    fields.Add("icon", &UnitUpgradePanel::icon);
    fields.Add("priceLabel", &UnitUpgradePanel::priceLabel);
    fields.Add("priceIcon", &UnitUpgradePanel::priceIcon);
    fields.Add("powerLabel", &UnitUpgradePanel::powerLabel);
    fields.Add("maxLabel", &UnitUpgradePanel::maxLabel);
    fields.Add("behaviorIcons", &UnitUpgradePanel::behaviorIcons);
}

// After a clone the copied references still name the source's objects; remapping points them at
// the clone's own. The unit is left out because it is an asset, not a scene object.
void UnitUpgradePanel::RemapReferences(const engine::CloneMap& map) {
    icon = map.Remap(icon);
    priceLabel = map.Remap(priceLabel);
    priceIcon = map.Remap(priceIcon);
    powerLabel = map.Remap(powerLabel);
    maxLabel = map.Remap(maxLabel);
    for (auto& behaviorIcon : behaviorIcons)
        behaviorIcon = map.Remap(behaviorIcon);
}

void UnitUpgradePanel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<UnitsConfig>(), context.Resolve<UnitsService>(),
         context.Resolve<PersistentResourcesService>());
}

void UnitUpgradePanel::Init(Contexts& contexts, const UnitsConfig& config, const UnitsService& units,
                            PersistentResourcesService& resources) {
    _contexts = &contexts;
    _units = &units;
    _resources = &resources;
    // Decides whether the panel works at all: Refresh and OnClick both return at once while this
    // is false, even though the button and listeners are still connected below.
    _valid = unit != nullptr && IsListedInMergeFamilies(config, *unit);
    if (!_valid) {
        if (unit == nullptr)
            runtime().log().Error(kLogSource, "'{}' names no unit type; it stays inert", gameObject().name());
        else
            runtime().log().Error(
                kLogSource, "'{}' names unit type {} (\"{}\"), which no merge family lists; it stays inert",
                gameObject().name(), unit->ID, unit->id());
    }
    // Guards the subscription, so a second Init does not make one click buy twice.
    if (!_button) {
        if (auto* button = gameObject().GetComponentInChildren<ButtonWrapper>(true)) {
            _button = engine::Ref<ButtonWrapper>(*button);
            button->onSubmit.Add(ActionWrapper::Action(this, &UnitUpgradePanel::OnClick));
        } else {
            runtime().log().Error(kLogSource, "'{}' has no ButtonWrapper; it cannot buy",
                                  gameObject().name());
        }
    }
    MetaEntity& listener = _listener.Create(contexts.meta());
    // The casts choose the matching listener interface among the panel's base classes.
    listener.AddAnyPersistentResourcesListener(static_cast<IAnyPersistentResourcesListener*>(this));
    listener.AddAnyUnitsUpgradeLevelsListener(static_cast<IAnyUnitsUpgradeLevelsListener*>(this));
    // Draws the first state now, as the listeners above report later changes.
    Refresh();
}

void UnitUpgradePanel::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &UnitUpgradePanel::OnClick));
    _button = nullptr;
    _listener.Destroy();
}

void UnitUpgradePanel::OnAnyPersistentResources(
    MetaEntity* /*entity*/, const std::shared_ptr<std::unordered_map<ResourceType, int>>& /*value*/) {
    Refresh();
}

void UnitUpgradePanel::OnAnyUnitsUpgradeLevels(
    MetaEntity* /*entity*/, const std::shared_ptr<std::unordered_map<int, int>>& /*value*/) {
    Refresh();
}

// Reads everything anew on each call and keeps no state, so it can run at any time and in any
// order with the events. References that are not set are passed over.
void UnitUpgradePanel::Refresh() {
    if (!_valid || _units == nullptr || _resources == nullptr)
        return;
    const bool maxed = _units->IsUnitUpgradeMaxed(*unit);
    const Resource price = _units->GetUnitUpgradePrice(*unit);
    const bool affordable = _resources->HasAmount(price);
    // Being able to pay is not enough: at the top level the button stays disabled however many
    // resources there are.
    if (ButtonWrapper* button = _button.Get())
        button->Interactable(affordable && !maxed);
    if (engine::TextLabel* label = priceLabel.Get()) {
        label->SetText(std::to_string(price.amount));
        label->color = affordable ? kAffordable : kUnaffordable;
        Show(&label->gameObject(), !maxed);
    }
    if (engine::Image* image = priceIcon.Get())
        Show(&image->gameObject(), !maxed);
    Show(maxLabel.Get(), maxed);
    if (engine::TextLabel* label = powerLabel.Get())
        label->SetText(std::to_string(_units->GetCurrentUnitUpgradePower(*unit)));
    // Pictures are named by the unit type's data; the headless build draws none.
    for (std::size_t i = 0; i < behaviorIcons.size(); ++i)
        if (engine::Image* image = behaviorIcons[i].Get())
            Show(&image->gameObject(), i < unit->behaviorIcons.size());
}

void UnitUpgradePanel::OnClick() {
    if (!_valid || _units == nullptr || _resources == nullptr || _contexts == nullptr)
        return;
    MetaContext& meta = _contexts->meta();
    // Decided now, not from the last refresh: a stale panel must not buy past the top.
    if (!_units->IsUnitUpgradeMaxed(*unit) && meta.hasUnitsUpgradeLevels() &&
        meta.unitsUpgradeLevels().value) {
        // This copies the pointer, not the map, so the increment below changes the stored levels
        // directly.
        const std::shared_ptr<std::unordered_map<int, int>> levels = meta.unitsUpgradeLevels().value;
        const auto entry = levels->find(unit->ID);
        // The order matters: TryPurchase comes last, so nothing is paid when the type has no entry
        // to raise, and the price is read before the level changes. A stored level of -1 becomes
        // 0, which selects the first upgrade row.
        if (entry != levels->end() && _resources->TryPurchase(_units->GetUnitUpgradePrice(*unit))) {
            ++entry->second;
            // Putting the same map back is what announces the change; the increment alone would
            // notify no listener.
            meta.ReplaceUnitsUpgradeLevels(levels);
        }
    }
    // Runs after a refused purchase as well, so a panel showing an outdated price or button state
    // is corrected by the click.
    Refresh();
}

} // namespace Ostrel
