// The generated event and cleanup features against the tables they are made
// from: names, counts, order and variant of every system.

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Events/InputEventSystems.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Events/UiEventSystems.h"
#include "Sources/Generated/Game/GameCleanupSystems.h"
#include "Sources/Generated/Input/InputCleanupSystems.h"
#include "Sources/Generated/Meta/MetaCleanupSystems.h"
#include "Sources/Generated/Ui/UiCleanupSystems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An expected or found system: its class name and a text for its kind. Equality compares both
// strings, so a right name with the wrong variant still fails.
struct Row {
    std::string name;
    std::string variant;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this operator through Row's namespace and prints a failed comparison as entries
// such as DeadEventSystem (Self-Added) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name << " (" << row.variant << ")";
}

// Expected systems of the game context, 37 rows. They follow the component names with the Any
// prefix left aside, but where a component has both targets their order varies: AvatarId has Self
// first, Completed has Any first. The comparison is positional, so a new row must go where the
// feature has it, and the total and variant counts in the second test must change with it.
const std::vector<Row> kGameEvents = {
    {"AnyActivePerkEventSystem", "Any-Added"},
    {"AnyAOEAttackEventSystem", "Any-Added"},
    {"AnyAttackRequestEventSystem", "Any-Added"},
    {"AvatarIdEventSystem", "Self-Added"},
    {"AnyAvatarIdEventSystem", "Any-Added"},
    {"GameAnyCompletedEventSystem", "Any-Added"},
    {"GameCompletedEventSystem", "Self-Added"},
    {"AnyCurrentTutorialEventSystem", "Any-Added"},
    {"AnyCurrentTutorialRemovedEventSystem", "Any-Removed"},
    {"DeadEventSystem", "Self-Added"},
    {"FocusedCombatTargetEventSystem", "Self-Added"},
    {"FocusedCombatTargetRemovedEventSystem", "Self-Removed"},
    {"AnyFoundEventSystem", "Any-Added"},
    {"HealthEventSystem", "Self-Added"},
    {"AnyHighScoreEventSystem", "Any-Added"},
    {"LastAttackTimestampEventSystem", "Self-Added"},
    {"LastHealTimestampEventSystem", "Self-Added"},
    {"AnyMaxHealthEventSystem", "Any-Added"},
    {"MergeCandidateEventSystem", "Self-Added"},
    {"MergeCandidateRemovedEventSystem", "Self-Removed"},
    {"AnyNewHighScoreEventSystem", "Any-Added"},
    {"NicknameEventSystem", "Self-Added"},
    {"AnyNicknameEventSystem", "Any-Added"},
    {"AnyOpenItemShopRequestEventSystem", "Any-Added"},
    {"AnyPauseEventSystem", "Any-Added"},
    {"AnyPauseRemovedEventSystem", "Any-Removed"},
    {"AnyPickedEventSystem", "Any-Added"},
    {"AnyPickedRemovedEventSystem", "Any-Removed"},
    {"RangeEventSystem", "Self-Added"},
    {"AnyRerollCountEventSystem", "Any-Added"},
    {"AnyScoreEventSystem", "Any-Added"},
    {"AnyStarsEventSystem", "Any-Added"},
    {"AnyTutorialCompletedEventSystem", "Any-Added"},
    {"AnyTutorialFailedEventSystem", "Any-Added"},
    {"AnyTutorialStartedEventSystem", "Any-Added"},
    {"AnyUltimateAttackRequestEventSystem", "Any-Added"},
    {"AnyUnitEventSystem", "Any-Added"},
};

// Expected systems of the meta context, 48 rows. A component can take up to four: New has
// Self-Added, Self-Removed, Any-Added and Any-Removed. The Meta prefix on the Completed and Opened
// rows keeps their class names apart from the Game and Ui ones of the same stem.
const std::vector<Row> kMetaEvents = {
    {"MetaAnyCompletedEventSystem", "Any-Added"},
    {"MetaCompletedEventSystem", "Self-Added"},
    {"AnyEndLevelRewardEventSystem", "Any-Added"},
    {"AnyEnergySaveModeEventSystem", "Any-Added"},
    {"AnyEnergySaveModeRemovedEventSystem", "Any-Removed"},
    {"AnyGameModeEventSystem", "Any-Added"},
    {"AnyGameResultEventSystem", "Any-Added"},
    {"AnyGameStateEventSystem", "Any-Added"},
    {"AnyGameStateLastChangeTimeEventSystem", "Any-Added"},
    {"AnyGameSubStateEventSystem", "Any-Added"},
    {"AnyHapticEnabledEventSystem", "Any-Added"},
    {"AnyHapticEnabledRemovedEventSystem", "Any-Removed"},
    {"AnyHiddenObjectTutorialRequestEventSystem", "Any-Added"},
    {"AnyLevelProgressEventSystem", "Any-Added"},
    {"AnyLoadedLevelEventSystem", "Any-Added"},
    {"AnyLoadedLevelRemovedEventSystem", "Any-Removed"},
    {"AnyLoadedSagaMapEventSystem", "Any-Added"},
    {"AnyLoadedZoneEventSystem", "Any-Added"},
    {"AnyLoadedZoneRemovedEventSystem", "Any-Removed"},
    {"AnyLoadingScreenQueuedActionsCompletedEventSystem", "Any-Added"},
    {"AnyMainCameraEventSystem", "Any-Added"},
    {"AnyMaxUnlockedLevelEventSystem", "Any-Added"},
    {"AnyMaxUnlockedZoneEventSystem", "Any-Added"},
    {"AnyMusicEnabledEventSystem", "Any-Added"},
    {"AnyMusicVolumeEventSystem", "Any-Added"},
    {"NewEventSystem", "Self-Added"},
    {"NewRemovedEventSystem", "Self-Removed"},
    {"AnyNewEventSystem", "Any-Added"},
    {"AnyNewRemovedEventSystem", "Any-Removed"},
    {"MetaOpenedEventSystem", "Self-Added"},
    {"MetaOpenedRemovedEventSystem", "Self-Removed"},
    {"MetaAnyOpenedEventSystem", "Any-Added"},
    {"AnyPersistentResourcesEventSystem", "Any-Added"},
    {"AnyProMotionModeEventSystem", "Any-Added"},
    {"AnyProMotionModeRemovedEventSystem", "Any-Removed"},
    {"AnyQualityLevelEventSystem", "Any-Added"},
    {"AnyQualityLevelRemovedEventSystem", "Any-Removed"},
    {"AnyQualityProfileEventSystem", "Any-Added"},
    {"AnyRoundRerollExpensesEventSystem", "Any-Added"},
    {"AnyRoundResourcesEventSystem", "Any-Added"},
    {"AnySaveLoadedEventSystem", "Any-Added"},
    {"AnySignalEventSystem", "Any-Added"},
    {"AnySimpleUpgradeAttackSpeedEventSystem", "Any-Added"},
    {"AnySimpleUpgradeBaseDamageEventSystem", "Any-Added"},
    {"AnySimpleUpgradeMaxHealthEventSystem", "Any-Added"},
    {"AnySoundEffectsEnabledEventSystem", "Any-Added"},
    {"AnySoundEffectsVolumeEventSystem", "Any-Added"},
    {"AnyUnitsUpgradeLevelsEventSystem", "Any-Added"},
};

// Expected systems of the ui context, 15 rows. None is Any-Removed: the four removals, of
// CurrentWindow, Interactable, UiOpened and SelectedButton, are all Self.
const std::vector<Row> kUiEvents = {
    {"AnyCurrentPanelEventSystem", "Any-Added"},
    {"CurrentWindowEventSystem", "Self-Added"},
    {"CurrentWindowRemovedEventSystem", "Self-Removed"},
    {"AnyCurrentWindowEventSystem", "Any-Added"},
    {"InteractableEventSystem", "Self-Added"},
    {"InteractableRemovedEventSystem", "Self-Removed"},
    {"AnyLoadingTasksCountEventSystem", "Any-Added"},
    {"UiOpenedEventSystem", "Self-Added"},
    {"UiOpenedRemovedEventSystem", "Self-Removed"},
    {"UiAnyOpenedEventSystem", "Any-Added"},
    {"AnyRequestLoadingWindowEventSystem", "Any-Added"},
    {"AnySagaMapLevelButtonsInitializedEventSystem", "Any-Added"},
    {"SelectedButtonEventSystem", "Self-Added"},
    {"SelectedButtonRemovedEventSystem", "Self-Removed"},
    {"AnyWindowStackEventSystem", "Any-Added"},
};

// Expected systems of the input context, 15 rows, each of them Any-Added.
const std::vector<Row> kInputEvents = {
    {"AnyGameStateChangeRequestEventSystem", "Any-Added"},
    {"AnyInputInternalDataEventSystem", "Any-Added"},
    {"AnyLevelInfoRequestEventSystem", "Any-Added"},
    {"AnyLevelLoadingEventSystem", "Any-Added"},
    {"AnyLevelRestartRequestEventSystem", "Any-Added"},
    {"AnyLevelUnloadingEventSystem", "Any-Added"},
    {"AnyLevelUnloadRequestEventSystem", "Any-Added"},
    {"AnyMultiTapEventSystem", "Any-Added"},
    {"AnySagaMapLoadingEventSystem", "Any-Added"},
    {"AnySagaMapUnloadingEventSystem", "Any-Added"},
    {"AnySagaMapUnloadRequestEventSystem", "Any-Added"},
    {"AnySlowTapEventSystem", "Any-Added"},
    {"AnySwipeEventSystem", "Any-Added"},
    {"AnyTapEventSystem", "Any-Added"},
    {"AnyTouchInternalDataEventSystem", "Any-Added"},
};

// Expected cleanup systems of the input context in run order. Unlike the event tables they are not
// alphabetical, so sorting the rows breaks the comparison. The Haptic row is the one
// Remove-Component entry in the four cleanup tables, and so the one that exercises that branch of
// CleanupRows.
const std::vector<Row> kInputCleanup = {
    {"RemoveHapticInputSystem", "Remove-Component"},
    {"DestroyLevelRestartRequestInputSystem", "Destroy-Entity"},
    {"DestroyLevelLoadRequestInputSystem", "Destroy-Entity"},
    {"DestroySubmitRequestInputSystem", "Destroy-Entity"},
    {"DestroyGameStateChangeInputSystem", "Destroy-Entity"},
    {"DestroySagaMapLoadRequestInputSystem", "Destroy-Entity"},
    {"DestroyLevelUnloadRequestInputSystem", "Destroy-Entity"},
    {"DestroyPanelOpenRequestInputSystem", "Destroy-Entity"},
    {"DestroySagaMapUnloadRequestInputSystem", "Destroy-Entity"},
    {"DestroyHoldSubmitRequestInputSystem", "Destroy-Entity"},
};
// The third row is what ActionQueueTests relies on when it expects the loading screen's completed
// flag to be gone after a step.
const std::vector<Row> kMetaCleanup = {
    {"DestroySignalMetaSystem", "Destroy-Entity"},
    {"DestroyHiddenObjectTutorialRequestMetaSystem", "Destroy-Entity"},
    {"DestroyLoadingScreenQueuedActionsCompletedMetaSystem", "Destroy-Entity"},
};
const std::vector<Row> kUiCleanup = {
    {"DestroyRequestLoadingWindowUiSystem", "Destroy-Entity"},
};
// OpenItemShopRequest and UltimateAttackRequest also have a row in kGameEvents, so they are both
// reported and cleaned up; MergeRequest and SpawnUnitRequest are cleaned up without an event.
const std::vector<Row> kGameCleanup = {
    {"DestroyOpenItemShopRequestGameSystem", "Destroy-Entity"},
    {"DestroyUltimateAttackRequestGameSystem", "Destroy-Entity"},
    {"DestroyMergeRequestGameSystem", "Destroy-Entity"},
    {"DestroySpawnUnitRequestGameSystem", "Destroy-Entity"},
};

// Joins target and type into the text of the tables. Each half is a two-way choice: a target other
// than Any reads as Self, and a type other than Added reads as Removed.
std::string VariantOf(const ecs::EventSystemBase& system) {
    return std::string(system.target() == ecs::EventTarget::Any ? "Any" : "Self") +
           (system.type() == ecs::EventType::Added ? "-Added" : "-Removed");
}

// The event systems of a feature in run order; the feature holds nothing else.
std::vector<Row> EventRows(const Feature& feature) {
    // These two checks would show a cleanup or initialize system, which the loop below never
    // visits.
    EXPECT_TRUE(feature.cleanupSystems().empty());
    EXPECT_TRUE(feature.initializeSystems().empty());
    std::vector<Row> rows;
    for (const auto& entry : feature.executeSystems()) {
        // The cast gives null for an entry that is not an event system. A function that returns a
        // value cannot use GoogleTest's fatal ASSERT macros, so the failure is noted, the entry is
        // skipped and the loop goes on.
        const auto* system = dynamic_cast<const ecs::EventSystemBase*>(entry.system);
        EXPECT_NE(system, nullptr);
        EXPECT_NE(entry.reactive, nullptr);
        if (system != nullptr) {
            // Both texts are copied into the row, so the rows outlive the temporary feature that
            // the callers pass in.
            rows.push_back({system->name(), VariantOf(*system)});
        }
    }
    return rows;
}

// Lists a feature's cleanup systems in run order. TEntity must be the entity type of the feature's
// context, because the cleanup bases are templates on it: a system made for another entity type
// casts to null, fails the check and is left out of the rows.
template <class TEntity>
std::vector<Row> CleanupRows(const Feature& feature) {
    EXPECT_TRUE(feature.executeSystems().empty());
    std::vector<Row> rows;
    for (ecs::ICleanupSystem* cleanup : feature.cleanupSystems()) {
        const auto* system = dynamic_cast<const ecs::CleanupSystemBase<TEntity>*>(cleanup);
        EXPECT_NE(system, nullptr);
        if (system != nullptr) {
            // A second cast tells the two kinds apart: success means Remove-Component, and any
            // other CleanupSystemBase is listed as Destroy-Entity.
            const bool removes =
                dynamic_cast<const ecs::RemoveComponentCleanupSystem<TEntity>*>(cleanup) != nullptr;
            rows.push_back({system->name(), removes ? "Remove-Component" : "Destroy-Entity"});
        }
    }
    return rows;
}

class EventTablesTest : public ::testing::Test {
protected:
    Contexts contexts_;
};

// Whole vectors are compared, so a missing, extra, renamed or moved system fails.
TEST_F(EventTablesTest, EventFeaturesHoldTheirSystemsInDeliveryOrder) {
    EXPECT_EQ(EventRows(GameEventSystems(contexts_)), kGameEvents);
    EXPECT_EQ(EventRows(MetaEventSystems(contexts_)), kMetaEvents);
    EXPECT_EQ(EventRows(UiEventSystems(contexts_)), kUiEvents);
    EXPECT_EQ(EventRows(InputEventSystems(contexts_)), kInputEvents);
}

// The counts are written out rather than taken from the tables, so a row dropped from both a table
// and its feature still fails here.
TEST_F(EventTablesTest, TheFourFeaturesDeliver115EventsByVariant) {
    const auto game = EventRows(GameEventSystems(contexts_));
    const auto meta = EventRows(MetaEventSystems(contexts_));
    const auto ui = EventRows(UiEventSystems(contexts_));
    const auto input = EventRows(InputEventSystems(contexts_));
    // 37 game, 48 meta, 15 ui and 15 input rows make 115.
    EXPECT_EQ(game.size() + meta.size() + ui.size() + input.size(), 115u);
    // count_if returns a signed number, so the expected counts below are plain ints, while the sum
    // of sizes above needs 115u.
    auto count = [](const std::vector<Row>& rows, const char* variant) {
        return std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.variant == variant; });
    };
    // 22 + 3 + 10 + 2 = 37 accounts for the whole game table.
    EXPECT_EQ(count(game, "Any-Added"), 22);
    EXPECT_EQ(count(game, "Any-Removed"), 3);
    EXPECT_EQ(count(game, "Self-Added"), 10);
    EXPECT_EQ(count(game, "Self-Removed"), 2);
    EXPECT_EQ(count(input, "Any-Added"), 15);
    EXPECT_EQ(count(meta, "Any-Added"), 36);
    EXPECT_EQ(count(meta, "Any-Removed"), 7);
    EXPECT_EQ(count(meta, "Self-Added"), 3);
    EXPECT_EQ(count(meta, "Self-Removed"), 2);
    // 7 + 4 + 4 = 15 uses up the ui table, which leaves no room for an Any-Removed row.
    EXPECT_EQ(count(ui, "Any-Added"), 7);
    EXPECT_EQ(count(ui, "Self-Added"), 4);
    EXPECT_EQ(count(ui, "Self-Removed"), 4);
}

TEST_F(EventTablesTest, CleanupFeaturesHoldTheirSystemsInRunOrder) {
    // The entity type is spelled out because it does not occur in the parameter list of
    // CleanupRows and cannot be deduced.
    EXPECT_EQ(CleanupRows<InputEntity>(InputCleanupSystems(contexts_)), kInputCleanup);
    EXPECT_EQ(CleanupRows<MetaEntity>(MetaCleanupSystems(contexts_)), kMetaCleanup);
    EXPECT_EQ(CleanupRows<UiEntity>(UiCleanupSystems(contexts_)), kUiCleanup);
    EXPECT_EQ(CleanupRows<GameEntity>(GameCleanupSystems(contexts_)), kGameCleanup);
}

} // namespace
