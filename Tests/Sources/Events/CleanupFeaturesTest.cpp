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

// GoogleTest builds a new fixture for each test, so the contexts start empty and the entity counts
// below are exact.
class CleanupFeaturesTest : public ::testing::Test {
protected:
    Contexts contexts_;
};

TEST_F(CleanupFeaturesTest, HapticIsStrippedFirstAndItsEmptiedEntityGoesWithIt) {
    InputCleanupSystems cleanup(contexts_);
    InputEntity& buzz = *contexts_.input().CreateEntity();
    buzz.AddHaptic(HapticStrength::Medium);
    InputEntity& both = *contexts_.input().CreateEntity();
    // Two one-step components on one entity: losing the haptic does not empty it, but the submit
    // request still has it destroyed.
    both.AddHaptic(HapticStrength::High);
    both.AddSubmitRequest(nullptr);
    InputEntity& keeps = *contexts_.input().CreateEntity();
    keeps.AddHaptic(HapticStrength::Low);
    // A touch id is not a one-step component, so after the haptic is stripped this entity still
    // holds something and stays.
    keeps.AddTouchId(3);
    cleanup.Cleanup();
    // The haptic was its only component, so stripping it left the entity empty and the entity was
    // destroyed.
    EXPECT_FALSE(buzz.isEnabled());
    EXPECT_FALSE(both.isEnabled());
    ASSERT_TRUE(keeps.isEnabled());
    EXPECT_FALSE(keeps.hasHaptic());
    EXPECT_EQ(keeps.touchId().value, 3);
    EXPECT_EQ(contexts_.input().count(), 1u);
}

TEST_F(CleanupFeaturesTest, EveryRequestOfTheStepIsDestroyedAndUnusedGroupsAreHarmless) {
    InputCleanupSystems input(contexts_);
    GameCleanupSystems game(contexts_);
    UiCleanupSystems ui(contexts_);
    contexts_.input().CreateEntity()->AddSubmitRequest(nullptr);
    contexts_.input().CreateEntity()->AddSubmitRequest(nullptr);
    contexts_.input().CreateEntity()->isLevelRestartRequest(true);
    contexts_.game().CreateEntity()->isUltimateAttackRequest(true);
    // Carries no request, so it is the one game entity that must be left after the cleanup.
    GameEntity& unit = *contexts_.game().CreateEntity();
    unit.AddHealth(5);
    input.Cleanup();
    game.Cleanup();
    ui.Cleanup(); // nothing makes RequestLoadingWindow: an empty run
    EXPECT_EQ(contexts_.input().count(), 0u);
    EXPECT_EQ(contexts_.game().count(), 1u);
    EXPECT_TRUE(unit.isEnabled());
}

TEST_F(CleanupFeaturesTest, AUniqueRequestReadsAsSetUntilTheCleanupAndUnsetAfter) {
    MetaCleanupSystems meta(contexts_);
    UiCleanupSystems ui(contexts_);
    // Set through the context, with no entity named: the context provides the one that holds the
    // flag.
    contexts_.meta().isLoadingScreenQueuedActionsCompleted(true);
    contexts_.ui().SetRequestLoadingWindow(true);
    EXPECT_TRUE(contexts_.meta().isLoadingScreenQueuedActionsCompleted());
    meta.Cleanup();
    ui.Cleanup();
    EXPECT_FALSE(contexts_.meta().isLoadingScreenQueuedActionsCompleted());
    EXPECT_FALSE(contexts_.ui().hasRequestLoadingWindow());
    // The cleanup must leave the context able to set the same unique flag again.
    contexts_.meta().isLoadingScreenQueuedActionsCompleted(true); // a new holder
    EXPECT_TRUE(contexts_.meta().isLoadingScreenQueuedActionsCompleted());
}

} // namespace
