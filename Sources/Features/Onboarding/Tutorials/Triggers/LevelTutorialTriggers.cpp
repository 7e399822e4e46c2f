/*
 * Starts tutorials from level progress, menu panels or a console command. The first two triggers
 * keep the contexts in Init, listen for an event and then read the meta context to decide,
 * returning at the first condition that fails. Both measure progress as the highest unlocked level
 * of a track, but one wants an exact match and the other a minimum.
 */
#include "Sources/Features/Onboarding/Tutorials/Triggers/LevelTutorialTriggers.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelProgressQueries.h"
#include "Sources/Features/SmartReferences/SmartReference.h"

namespace Ostrel {

// ProgressionTutorialTrigger

void ProgressionTutorialTrigger::DescribeFields(engine::FieldTable<ProgressionTutorialTrigger>& fields) {
    fields.Add("absoluteLevelIndex", &ProgressionTutorialTrigger::absoluteLevelIndex,
               "1-based level over the track");
    fields.Add("zoneListType", &ProgressionTutorialTrigger::zoneListType);
    fields.Add("triggerOnGameState", &ProgressionTutorialTrigger::triggerOnGameState);
    fields.Add("shouldRestartOnLevelFailure", &ProgressionTutorialTrigger::shouldRestartOnLevelFailure);
}

void ProgressionTutorialTrigger::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void ProgressionTutorialTrigger::Init(Contexts& contexts) {
    _contexts = &contexts;
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void ProgressionTutorialTrigger::OnAnyGameState(MetaEntity* /*entity*/, GameState current,
                                                GameState /*previous*/) {
    if (current != triggerOnGameState)
        return;
    MetaContext& meta = _contexts->meta();
    // These states belong to a level, so the loaded level must match too. For another state, such
    // as MainMenu, this block is skipped and unlocked progress alone decides.
    if (current == GameState::PreGameplay || current == GameState::Gameplay ||
        current == GameState::GameOver) {
        if (!meta.hasLoadedLevel() || !meta.hasLoadedZone())
            return;
        const auto& zoneList = meta.loadedZone().zoneList;
        if (!zoneList || zoneList->type != zoneListType)
            return;
        // Zone index and level index are turned into one position over the whole track before
        // comparing.
        if (zoneList->GetAbsoluteIndexOfLevel(meta.loadedZone().index, meta.loadedLevel().index) !=
            absoluteLevelIndex)
            return;
    }
    // An exact match, so replays do not count: with absoluteLevelIndex 3, a player who has
    // unlocked 4 and replays level 3 passes the block above but stops here. No unlocked level
    // counts as 0, below the first level.
    if (MaxUnlockedAbsoluteLevel(meta, zoneListType).value_or(0) != absoluteLevelIndex)
        return;
    Trigger();
}

// OnCurrentMenuPanelTutorialTrigger

void OnCurrentMenuPanelTutorialTrigger::DescribeFields(
    engine::FieldTable<OnCurrentMenuPanelTutorialTrigger>& fields) {
    fields.Add("absoluteLevelIndex", &OnCurrentMenuPanelTutorialTrigger::absoluteLevelIndex,
               "1-based level from which the panel shows the tutorial");
    fields.Add("smartReference", &OnCurrentMenuPanelTutorialTrigger::smartReference, "The main-menu panel");
}

void OnCurrentMenuPanelTutorialTrigger::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void OnCurrentMenuPanelTutorialTrigger::Init(Contexts& contexts) {
    _contexts = &contexts;
    _listener.Create(contexts.ui()).AddAnyCurrentPanelListener(static_cast<IAnyCurrentPanelListener*>(this));
}

void OnCurrentMenuPanelTutorialTrigger::OnAnyCurrentPanel(UiEntity* entity) {
    MetaContext& meta = _contexts->meta();
    // Panel changes outside the main menu are ignored, even for the right panel.
    if (!meta.hasGameState() || meta.gameState().current != GameState::MainMenu)
        return;
    if (entity == nullptr || !entity->hasSmartReference() || entity->smartReference().value != smartReference)
        return;
    if (!meta.hasLoadedZone() || !meta.loadedZone().zoneList)
        return;
    // A minimum, not an exact match: with absoluteLevelIndex 3, a highest unlocked level of 2 does
    // nothing, while 3 and 5 both trigger.
    if (MaxUnlockedAbsoluteLevel(meta, meta.loadedZone().zoneList->type).value_or(0) >= absoluteLevelIndex)
        Trigger();
}

// TestTutorialTrigger

void TestTutorialTrigger::DescribeFields(engine::FieldTable<TestTutorialTrigger>& /*fields*/) {}

void TestTutorialTrigger::Inject(engine::InjectContext& context) {
    // The console is optional; without one the trigger simply has no command.
    if (auto* console = context.TryResolve<engine::Console>())
        Init(*console);
}

void TestTutorialTrigger::Init(engine::Console& console) {
    // The callback captures this trigger, so the registration is kept as a member beside it.
    _command = console.Register("TriggerTestTutorial", [this] { Trigger(); },
                                {.description = "Starts the tutorial of the test trigger"});
}

} // namespace Ostrel
