/*
 * Checks when queued actions start and what lets the next one start. Tests queue actions through
 * the service, change game state, window or panel flags in the contexts, and then advance
 * ActionQueueSystem one step at a time. The actions write name@step into a shared log, so one
 * comparison covers both the order and the step of each start. A marker in the meta context stands
 * for the running action; its done callback, or the end of its owner, clears it. Actions on a
 * state, panel or window wait for that, while the loading screen queue does not.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ActionQueues/PriorityQueue.h"
#include "Sources/Features/ActionQueues/QueuedAction.h"
#include "Sources/Features/ActionQueues/Services/ActionQueueService.h"
#include "Sources/Features/ActionQueues/Systems/ActionQueueSystem.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Generated/Meta/MetaCleanupSystems.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

class ActionQueueTest : public ::testing::Test {
protected:
    // A game state has to exist before any test calls SetState, which reads the current one to
    // pass it on as the previous one.
    void SetUp() override {
        contexts_.meta().ReplaceGameState(GameState::TitleScreen, GameState::None);
        queues_.Initialize();
    }
    // One fixed step: the queues, then the step's cleanup.
    void Run() { queues_.Execute(); }
    // Runs apart from Run so that a test can look at one-step flags before metaCleanup_ takes them
    // away. The step number goes up last, so everything started in the first Run is logged as @0.
    void Finish() {
        queues_.Cleanup();
        metaCleanup_.Cleanup();
        ++step_;
    }
    void Step() {
        Run();
        Finish();
    }
    void SetState(GameState state) {
        const GameState previous = contexts_.meta().gameState().current;
        contexts_.meta().ReplaceGameState(state, previous);
    }
    // An action that logs its name and step, keeping its done callback for later.
    QueuedAction::Action Record(const std::string& name) {
        // The name is captured by value because the action runs long after Record has returned. A
        // second start under the same name would overwrite the stored callback.
        return [this, name](const QueuedAction::DoneCallback& done) {
            started_.push_back(name + "@" + std::to_string(step_));
            callbacks_[name] = done;
        };
    }
    // An action that logs itself and calls back at once.
    QueuedAction::Action Immediate(const std::string& name) {
        // The callback comes while the action is still being started, so the queue has to cope
        // with an action that ends before its own call returns.
        return [this, name](const QueuedAction::DoneCallback& done) {
            started_.push_back(name + "@" + std::to_string(step_));
            done();
        };
    }

    // Declared first because the members below are constructed from it; they are destroyed before
    // it.
    Contexts contexts_;
    ActionQueueSystem queues_{contexts_};
    MetaCleanupSystems metaCleanup_{contexts_};
    ActionQueueService service_{contexts_};
    std::vector<std::string> started_;
    std::map<std::string, QueuedAction::DoneCallback> callbacks_;
    int step_ = 0;
};

TEST(PriorityQueueTest, HigherPriorityFirstEqualsInQueueOrderAndAnEmptyDequeueIsAClearError) {
    PriorityQueue<QueuedAction> queue;
    auto first = std::make_shared<QueuedAction>(nullptr, 0);
    auto second = std::make_shared<QueuedAction>(nullptr, 0);
    auto high = std::make_shared<QueuedAction>(nullptr, 5);
    queue.Enqueue(first);
    queue.Enqueue(second);
    queue.Enqueue(high);
    EXPECT_EQ(queue.Peek(), high);
    // This action has the same priority and the same null action as high, so the unchanged count
    // shows that Remove goes by identity and not by content.
    queue.Remove(std::make_shared<QueuedAction>(nullptr, 5)); // not queued: nothing happens
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(queue.Dequeue(), high);
    EXPECT_EQ(queue.Dequeue(), first);
    EXPECT_EQ(queue.Dequeue(), second);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    EXPECT_THROW((void)queue.Peek(), std::out_of_range);
}

// Step 0 passes in the title screen, step 1 starts high and step 2 starts low. Although high calls
// back at once, low waits for the next step: one action starts per step. Step 3 finds nothing left
// and no marker.
TEST_F(ActionQueueTest, EnteringTheStateRunsHighestPriorityFirstAndTheNextAfterItsCallback) {
    service_.EnqueueOnGameState(GameState::MainMenu, Immediate("low"), PriorityQueueLevels::MediumPriority);
    service_.EnqueueOnGameState(GameState::MainMenu, Immediate("high"), PriorityQueueLevels::HighPriority);
    Step();
    EXPECT_TRUE(started_.empty()) << "nothing runs outside its state";
    SetState(GameState::MainMenu);
    Step();
    Step();
    Step();
    EXPECT_EQ(started_, (std::vector<std::string>{"high@1", "low@2"}));
    EXPECT_FALSE(contexts_.meta().hasCurrentGameStateQueuedAction());
}

// Step 0 runs with nothing queued, a starts in step 1, and step 2 starts nothing because a has not
// called back. The callback comes before step 3, which starts b.
TEST_F(ActionQueueTest, AnActionQueuedOnTheCurrentStateStartsAtTheNextStepAndWaitsForTheOneRunning) {
    Step();
    service_.EnqueueOnGameState(GameState::TitleScreen, Record("a"), 0);
    service_.EnqueueOnGameState(GameState::TitleScreen, Record("b"), 0);
    Step();
    Step();
    EXPECT_EQ(started_, (std::vector<std::string>{"a@1"}));
    callbacks_["a"]();
    Step();
    EXPECT_EQ(started_, (std::vector<std::string>{"a@1", "b@3"}));
}

// Each visit to a state starts one action there, because the marker left by the other state does
// not hold this queue back. The menu's priorities 10, 5 and 0 give the order a, b, d.
TEST_F(ActionQueueTest, AStaleCallbackLeavesTheMarkerOfTheActionNowRunning) {
    service_.EnqueueOnGameState(GameState::MainMenu, Record("a"), 10);
    service_.EnqueueOnGameState(GameState::MainMenu, Record("b"), 5);
    service_.EnqueueOnGameState(GameState::MainMenu, Record("d"), 0);
    service_.EnqueueOnGameState(GameState::TitleScreen, Record("c"), 0);
    service_.EnqueueOnGameState(GameState::TitleScreen, Record("c2"), 0);
    Step(); // c runs in the title screen
    SetState(GameState::MainMenu);
    Step(); // the title's marker does not match the menu: a starts
    SetState(GameState::TitleScreen);
    Step(); // c2 replaces a's marker
    SetState(GameState::MainMenu);
    Step(); // b starts while a never called back
    // Asserted before the callbacks are used, since indexing the map with a name that never
    // started would insert an empty callback.
    ASSERT_EQ(started_, (std::vector<std::string>{"c@0", "a@1", "c2@2", "b@3"}));

    callbacks_["a"](); // a late call of the first action must not end b
    Step();
    EXPECT_EQ(started_.size(), 4u) << "d started while b still runs";
    callbacks_["b"]();
    Step();
    EXPECT_EQ(started_.back(), "d@5");
}

TEST_F(ActionQueueTest, AnActionWhoseOwnerIsDestroyedCountsAsDone) {
    engine::Runtime runtime;
    engine::GameObject& owner = runtime.CreateGameObject("Owner");
    engine::GameObject& lateOwner = runtime.CreateGameObject("LateOwner");
    SetState(GameState::MainMenu);
    service_.EnqueueOnGameState(GameState::MainMenu,
                                std::make_shared<QueuedAction>(Record("owned"), 10, owner));
    service_.EnqueueOnGameState(GameState::MainMenu,
                                std::make_shared<QueuedAction>(Record("orphan"), 5, lateOwner));
    service_.EnqueueOnGameState(GameState::MainMenu, Record("next"), 0);
    Step();
    ASSERT_EQ(started_, (std::vector<std::string>{"owned@0"}));
    // Both owners go before step 1. That single step has to free the queue from owned, pass over
    // orphan and start next, hence next@1.
    runtime.DestroyImmediate(owner);
    runtime.DestroyImmediate(lateOwner);
    Step();
    EXPECT_EQ(started_, (std::vector<std::string>{"owned@0", "next@1"}))
        << "the owned action's end frees the queue; an action whose owner is gone never runs";
}

TEST_F(ActionQueueTest, APanelQueueRunsOnlyInTheMainMenuWithNoWindowOpen) {
    auto panelRef = std::make_shared<SmartReference>();
    auto windowRef = std::make_shared<SmartReference>();
    UiEntity* panel = contexts_.ui().CreateEntity();
    panel->AddSmartReference(panelRef);
    UiEntity* window = contexts_.ui().CreateEntity();
    window->AddSmartReference(windowRef);
    SetState(GameState::MainMenu);
    window->isCurrentWindow(true);
    panel->isCurrentPanel(true);
    // With priority 100 this action would start before panel and, as it never calls back, block
    // it. The returned handle is what RemoveOnPanelOpened needs to find it.
    auto removed = service_.EnqueueOnPanelOpened(panelRef, Record("removed"), 100);
    service_.EnqueueOnPanelOpened(panelRef, Immediate("panel"), 0);
    service_.RemoveOnPanelOpened(panelRef, removed);
    service_.EnqueueOnWindowOpened(windowRef, Immediate("window"), 0);
    Step();
    EXPECT_EQ(started_, (std::vector<std::string>{"window@0"})) << "the open window holds the panel's queue";
    window->isCurrentWindow(false);
    Step();
    EXPECT_EQ(started_, (std::vector<std::string>{"window@0", "panel@1"}));
}

TEST_F(ActionQueueTest, TheLoadingScreenQueueRunsWithoutWaitingAndReportsWhenEmpty) {
    MetaContext& meta = contexts_.meta();
    meta.isLoadingScreenVisible(true);
    Run();
    EXPECT_TRUE(meta.isLoadingScreenQueuedActionsCompleted()) << "an empty queue completes at once";
    Finish();
    EXPECT_FALSE(meta.isLoadingScreenQueuedActionsCompleted()) << "the flag lasts one step";

    // The empty run above was step 0, so first starts at 1. Its callback is still outstanding when
    // second starts at 2 and takes over the marker.
    service_.EnqueueOnLoadingScreen(std::make_shared<QueuedAction>(Record("first"), 0));
    Step();
    service_.EnqueueOnLoadingScreen(std::make_shared<QueuedAction>(Record("second"), 0));
    Step();
    EXPECT_EQ(started_, (std::vector<std::string>{"first@1", "second@2"})) << "no wait for first's callback";
    callbacks_["first"]();
    EXPECT_TRUE(meta.hasCurrentLoadingScreenQueuedAction()) << "first's call leaves second's marker";
    callbacks_["second"]();
    Run();
    EXPECT_TRUE(meta.isLoadingScreenQueuedActionsCompleted());
    Finish();
}

} // namespace
} // namespace Ostrel
