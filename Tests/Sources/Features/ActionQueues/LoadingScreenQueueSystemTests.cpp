#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ActionQueues/Systems/LoadingScreenQueueSystem.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

// With nothing queued on the loading screen, every time it is fully shown
// its queue reports done in the same step, and only then.
TEST(LoadingScreenQueueSystem, ReportsTheEmptyQueueDoneEachTimeTheScreenIsShown) {
    Contexts contexts;
    MetaContext& meta = contexts.meta();
    LoadingScreenQueueSystem queue(contexts);
    ecs::ReactiveSystem<MetaEntity>& system = queue;
    system.Activate();

    system.Execute();
    EXPECT_FALSE(meta.isLoadingScreenQueuedActionsCompleted()) << "not shown yet";

    for (int shown = 0; shown < 2; ++shown) {
        meta.isLoadingScreenVisible(true);
        system.Execute();
        EXPECT_TRUE(meta.isLoadingScreenQueuedActionsCompleted()) << shown;
        meta.isLoadingScreenQueuedActionsCompleted(false); // the step's cleanup
        system.Execute();
        EXPECT_FALSE(meta.isLoadingScreenQueuedActionsCompleted()) << "reported once per showing";
        meta.isLoadingScreenVisible(false);
        system.Execute();
        EXPECT_FALSE(meta.isLoadingScreenQueuedActionsCompleted()) << "hiding reports nothing";
    }
}

} // namespace
} // namespace Ostrel
