/*
 * Carries the player's level progress from the meta context to the Apply of each lock view.
 * Creating the ui entity subscribes a view to game state and loaded zone; both callbacks lead to
 * Check, which reads the number and calls Apply only if there is one. The subscriptions end with
 * the ui entity or the object, whichever goes first.
 */
#include "Sources/Features/Ui/Panels/Views/PanelLevelLocks.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelProgressQueries.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

// An empty result means the progress is unknown, not that no level is open, so Check leaves the
// objects as they are.
std::optional<int> MaxUnlockedLevelNumber(Contexts& contexts) {
    MetaContext& meta = contexts.meta();
    if (!meta.hasLoadedZone() || !meta.loadedZone().zoneList)
        return std::nullopt;
    return MaxUnlockedAbsoluteLevel(meta, meta.loadedZone().zoneList->type);
}

// LevelLockView

void LevelLockView::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    _contexts = &contexts;
    _entity = uoe.entity();
    _entityCreationIndex = _entity != nullptr ? _entity->creationIndex() : -1;
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    _zoneListener.Create(contexts.meta())
        .AddAnyLoadedZoneListener(static_cast<IAnyLoadedZoneListener*>(this));
}

void LevelLockView::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    DropListeners();
}

void LevelLockView::OnDestroy() {
    DropListeners();
}

// Reached from both the entity's and the object's end, so it can run twice. Clearing the entity
// makes OwnEntity return null from then on.
void LevelLockView::DropListeners() {
    _stateListener.Destroy();
    _zoneListener.Destroy();
    _entity = nullptr;
    _entityCreationIndex = -1;
}

// Callers must test the result: it is null once the entity is disabled or its creation index no
// longer matches the stored one.
UiEntity* LevelLockView::OwnEntity() const {
    if (_entity == nullptr || !_entity->isEnabled() || _entity->creationIndex() != _entityCreationIndex)
        return nullptr;
    return _entity;
}

void LevelLockView::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    if (current == GameState::MainMenu)
        Check();
}

void LevelLockView::OnAnyLoadedZone(MetaEntity* /*entity*/, const std::shared_ptr<ZoneConfig>& /*value*/,
                                    int /*index*/, const std::shared_ptr<ZoneList>& /*zoneList*/) {
    // A zone loaded outside the main menu is skipped here, because entering the menu later runs
    // Check anyway.
    MetaContext& meta = _contexts->meta();
    if (meta.hasGameState() && meta.gameState().current == GameState::MainMenu)
        Check();
}

void LevelLockView::Check() {
    if (_contexts == nullptr)
        return;
    if (const std::optional<int> number = MaxUnlockedLevelNumber(*_contexts))
        Apply(*number);
}

// UnlockPanelOnLevel

void UnlockPanelOnLevel::DescribeFields(engine::FieldTable<UnlockPanelOnLevel>& fields) {
    fields.Add("targetLevel", &UnlockPanelOnLevel::targetLevel,
               "The panel opens once this absolute level number is unlocked");
}

void UnlockPanelOnLevel::Apply(int maxUnlockedLevelNumber) {
    // With targetLevel 5, a highest unlocked level of 4 locks the panel and 5 opens it.
    if (UiEntity* panel = OwnEntity())
        panel->isPanelLocked(maxUnlockedLevelNumber < targetLevel);
}

// EnableSceneObjectOnLevel

void EnableSceneObjectOnLevel::DescribeFields(engine::FieldTable<EnableSceneObjectOnLevel>& fields) {
    fields.Add("targetLevel", &EnableSceneObjectOnLevel::targetLevel,
               "The absolute level number that switches it");
    fields.Add("disable", &EnableSceneObjectOnLevel::disable,
               "Hidden from the target level on instead of shown");
}

void EnableSceneObjectOnLevel::Apply(int maxUnlockedLevelNumber) {
    // The inequality acts as an exclusive or. With targetLevel 5 and disable set, level 4 gives
    // true != false, so the object is shown, and level 5 hides it; with disable cleared both
    // results flip.
    gameObject().SetActive(disable != (maxUnlockedLevelNumber >= targetLevel));
}

} // namespace Ostrel
