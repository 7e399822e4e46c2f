/*
 * Covers a unit upgrade panel with a canvas group until a second, basic unit type has reached the
 * tier the panel's unit asks for. Setup looks up the canvas group and the panel, checks both unit
 * types against the merge families and registers for four meta events. The event handlers ignore
 * their arguments and run one shared routine, which reads the current upgrade levels from the meta
 * context, so an event is only a signal to recompute. If a check fails, that routine does nothing.
 */
#include "Sources/Features/Units/Views/ShowUnitUpgradeOnBasicThreshold.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradePanel.h"

namespace Ostrel {

void ShowUnitUpgradeOnBasicThreshold::DescribeFields(
    engine::FieldTable<ShowUnitUpgradeOnBasicThreshold>& fields) {
    fields.Add("basicUnitConfig", &ShowUnitUpgradeOnBasicThreshold::basicUnitConfig);
}

void ShowUnitUpgradeOnBasicThreshold::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<UnitsConfig>());
}

void ShowUnitUpgradeOnBasicThreshold::Init(Contexts& contexts, const UnitsConfig& config) {
    _contexts = &contexts;
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    _panel = gameObject().GetComponentInParent<UnitUpgradePanel>(true);
    // A missing panel and a panel without a unit both end up as null here, so one check below
    // covers the two cases.
    const UnitConfig* panelUnit = _panel != nullptr ? _panel->unit.get() : nullptr;
    _valid = false;
    // The order matters: the null checks come before the family lookups, which dereference both
    // unit types. Only the first failure is logged, and only the last branch marks the cover
    // valid.
    if (_canvasGroup == nullptr)
        runtime().log().Error(kLogSource, "'{}' has no CanvasGroup to cover with", gameObject().name());
    else if (panelUnit == nullptr)
        runtime().log().Error(kLogSource, "'{}' sits on no UnitUpgradePanel with a unit type",
                              gameObject().name());
    else if (basicUnitConfig == nullptr)
        runtime().log().Error(kLogSource, "'{}' names no basic unit type", gameObject().name());
    else if (!IsListedInMergeFamilies(config, *basicUnitConfig))
        runtime().log().Error(kLogSource,
                              "'{}' names basic unit type {} (\"{}\"), which no merge family lists",
                              gameObject().name(), basicUnitConfig->ID, basicUnitConfig->id());
    else if (!IsListedInMergeFamilies(config, *panelUnit))
        runtime().log().Error(kLogSource, "'{}' covers unit type {} (\"{}\"), which no merge family lists",
                              gameObject().name(), panelUnit->ID, panelUnit->id());
    else
        _valid = true;
    // Registration also happens for an invalid cover; its events then end at the guard in Apply.
    MetaEntity& listener = _listener.Create(contexts.meta());
    listener.AddAnyLoadedLevelListener(static_cast<IAnyLoadedLevelListener*>(this));
    listener.AddAnyLoadedZoneListener(static_cast<IAnyLoadedZoneListener*>(this));
    listener.AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    listener.AddAnyUnitsUpgradeLevelsListener(static_cast<IAnyUnitsUpgradeLevelsListener*>(this));
    // Sets the cover from the levels already stored, without waiting for a first event.
    Apply();
}

void ShowUnitUpgradeOnBasicThreshold::Apply() {
    if (!_valid || _contexts == nullptr)
        return;
    MetaContext& meta = _contexts->meta();
    // Levels count from 0, so -1 stands for a basic unit with no stored level and gives tier 0
    // below.
    int level = -1;
    if (meta.hasUnitsUpgradeLevels() && meta.unitsUpgradeLevels().value) {
        const auto& levels = *meta.unitsUpgradeLevels().value;
        if (const auto found = levels.find(basicUnitConfig->ID); found != levels.end())
            level = found->second;
    }
    const UnitConfig& panelUnit = *_panel->unit;
    // A panel unit without upgrade data gets threshold 0, and since the tier is never below 0 for
    // a missing level, the cover is then off.
    const int threshold = panelUnit.upgrades ? panelUnit.upgrades->enableAfterBasicUpgradeTier : 0;
    // With a threshold of 3, level 1 is tier 2 and keeps the cover up, while level 2 is tier 3 and
    // takes it away.
    CanvasGroupExtensions::SetActive(*_canvasGroup, level + 1 < threshold);
}

void ShowUnitUpgradeOnBasicThreshold::OnAnyLoadedLevel(MetaEntity* /*entity*/,
                                                       const std::shared_ptr<LevelConfig>& /*value*/,
                                                       int /*index*/) {
    Apply();
}

void ShowUnitUpgradeOnBasicThreshold::OnAnyLoadedZone(MetaEntity* /*entity*/,
                                                      const std::shared_ptr<ZoneConfig>& /*value*/,
                                                      int /*index*/,
                                                      const std::shared_ptr<ZoneList>& /*zoneList*/) {
    Apply();
}

void ShowUnitUpgradeOnBasicThreshold::OnAnyGameState(MetaEntity* /*entity*/, GameState /*current*/,
                                                     GameState /*previous*/) {
    Apply();
}

void ShowUnitUpgradeOnBasicThreshold::OnAnyUnitsUpgradeLevels(
    MetaEntity* /*entity*/, const std::shared_ptr<std::unordered_map<int, int>>& /*value*/) {
    Apply();
}

void ShowUnitUpgradeOnBasicThreshold::OnDestroy() {
    _listener.Destroy();
}

} // namespace Ostrel
