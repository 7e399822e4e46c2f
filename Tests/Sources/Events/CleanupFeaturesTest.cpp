// The generated cleanup features on the game's own one-step components.

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Game/GameCleanupSystems.h"
#include "Sources/Generated/Input/InputCleanupSystems.h"
#include "Sources/Generated/Meta/MetaCleanupSystems.h"
#include "Sources/Generated/Ui/UiCleanupSystems.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Ostrel::HapticStrength;

class CleanupFeaturesTest : public ::testing::Test {
protected:
    Contexts contexts;
};

TEST_F(CleanupFeaturesTest, HapticIsStrippedFirstAndItsEmptiedEntityGoesWithIt) {
    InputCleanupSystems cleanup(contexts);
    InputEntity& buzz = *contexts.input().CreateEntity();
    buzz.AddHaptic(HapticStrength::Medium);
    InputEntity& both = *contexts.input().CreateEntity();
    both.AddHaptic(HapticStrength::High);
    both.AddSubmitRequest(nullptr);
    InputEntity& keeps = *contexts.input().CreateEntity();
    keeps.AddHaptic(HapticStrength::Low);
    keeps.AddTouchId(3);
    cleanup.Cleanup();
    EXPECT_FALSE(buzz.isEnabled());
    EXPECT_FALSE(both.isEnabled());
    ASSERT_TRUE(keeps.isEnabled());
    EXPECT_FALSE(keeps.hasHaptic());
    EXPECT_EQ(keeps.touchId().value, 3);
    EXPECT_EQ(contexts.input().count(), 1u);
}

TEST_F(CleanupFeaturesTest, EveryRequestOfTheStepIsDestroyedAndUnusedGroupsAreHarmless) {
    InputCleanupSystems input(contexts);
    GameCleanupSystems game(contexts);
    UiCleanupSystems ui(contexts);
    contexts.input().CreateEntity()->AddSubmitRequest(nullptr);
    contexts.input().CreateEntity()->AddSubmitRequest(nullptr);
    contexts.input().CreateEntity()->isLevelRestartRequest(true);
    contexts.game().CreateEntity()->isUltimateAttackRequest(true);
    GameEntity& unit = *contexts.game().CreateEntity();
    unit.AddHealth(5);
    input.Cleanup();
    game.Cleanup();
    ui.Cleanup(); // nothing makes RequestLoadingWindow: an empty run
    EXPECT_EQ(contexts.input().count(), 0u);
    EXPECT_EQ(contexts.game().count(), 1u);
    EXPECT_TRUE(unit.isEnabled());
}

TEST_F(CleanupFeaturesTest, AUniqueRequestReadsAsSetUntilTheCleanupAndUnsetAfter) {
    MetaCleanupSystems meta(contexts);
    UiCleanupSystems ui(contexts);
    contexts.meta().isLoadingScreenQueuedActionsCompleted(true);
    contexts.ui().SetRequestLoadingWindow(true);
    EXPECT_TRUE(contexts.meta().isLoadingScreenQueuedActionsCompleted());
    meta.Cleanup();
    ui.Cleanup();
    EXPECT_FALSE(contexts.meta().isLoadingScreenQueuedActionsCompleted());
    EXPECT_FALSE(contexts.ui().hasRequestLoadingWindow());
    contexts.meta().isLoadingScreenQueuedActionsCompleted(true); // a new holder
    EXPECT_TRUE(contexts.meta().isLoadingScreenQueuedActionsCompleted());
}

} // namespace
