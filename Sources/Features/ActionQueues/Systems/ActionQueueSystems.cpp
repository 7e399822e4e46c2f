/*
 * Runs queued actions when their target becomes current. The four reactive systems follow one
 * path: a change to the target, its queues or its marker triggers Execute, which dequeues the next
 * live action, stores it in a "current action" component as a marker, and invokes it with a done
 * callback. That callback removes the marker, and the removal triggers the same system again, so a
 * queue drains one action per Execute. All state sits in the ui and meta contexts, and Initialize
 * must have put the queue containers there before anything can be found. QueuedActionOwnerSystem
 * removes markers whose owner is gone, which wakes the queues the same way.
 */
#include "Sources/Features/ActionQueues/Systems/ActionQueueSystems.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ActionQueues/PriorityQueue.h"
#include "Sources/Features/ActionQueues/QueuedAction.h"
#include "Sources/Features/ActionQueues/Systems/ActionQueueSystem.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Sources/Generated/Ui/UiMatcher.h"

#include <unordered_map>

namespace Ostrel {

namespace {

using Queue = PriorityQueue<QueuedAction>;
using ActionPtr = std::shared_ptr<QueuedAction>;

// The next action that still has to run; those whose owner is gone are
// done already and are dropped unrun.
ActionPtr TakeNext(Queue* queue) {
    // Dequeued actions never go back, so callers must pass their own early returns first. With A
    // (owner gone) and B queued, A is dropped, B is returned and the queue is left empty; with
    // only A queued the result is null, as it is for a null or empty queue.
    while (queue != nullptr && queue->Count() > 0) {
        ActionPtr action = queue->Dequeue();
        if (action && !action->IsOwnerGone())
            return action;
    }
    return nullptr;
}

// Gives a borrowed pointer: the map still owns the queue, so the result must not outlive it. A
// missing map and a key without a queue both give null, which TakeNext accepts.
template <class TMap, class TKey>
Queue* Find(const std::shared_ptr<TMap>& map, const TKey& key) {
    if (!map)
        return nullptr;
    auto found = map->find(key);
    return found != map->end() ? found->second.get() : nullptr;
}

} // namespace

ActionQueueSystem::ActionQueueSystem(Contexts& contexts)
    : InjectableFeature("ActionQueueSystem") {
    // Comes ahead of the queue systems so that, run in this order, a marker it removes can start
    // the next action in the same pass.
    Add(std::make_unique<QueuedActionOwnerSystem>(contexts));
    Add(std::make_unique<PanelActionQueuesSystem>(contexts));
    Add(std::make_unique<GameStateActionQueuesSystem>(contexts));
    Add(std::make_unique<WindowActionQueuesSystem>(contexts));
    Add(std::make_unique<LoadingScreenActionQueuesSystem>(contexts));
}

void QueuedActionOwnerSystem::Execute() {
    MetaContext& meta = _contexts.meta();
    UiContext& ui = _contexts.ui();
    // A marker holding a null action is not treated as gone and stays. Once a marker is removed
    // here, a late done call from that action finds no match and changes nothing.
    auto gone = [](const ActionPtr& action) { return action && action->IsOwnerGone(); };
    if (meta.hasCurrentGameStateQueuedAction() && gone(meta.currentGameStateQueuedAction().action))
        meta.RemoveCurrentGameStateQueuedAction();
    if (meta.hasCurrentLoadingScreenQueuedAction() && gone(meta.currentLoadingScreenQueuedAction().action))
        meta.RemoveCurrentLoadingScreenQueuedAction();
    if (ui.hasCurrentPanelQueuedAction() && gone(ui.currentPanelQueuedAction().action))
        ui.RemoveCurrentPanelQueuedAction();
    if (ui.hasCurrentWindowQueuedAction() && gone(ui.currentWindowQueuedAction().action))
        ui.RemoveCurrentWindowQueuedAction();
}

// Panels

PanelActionQueuesSystem::PanelActionQueuesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui())
    , _contexts(contexts) {}

void PanelActionQueuesSystem::Initialize() {
    // The map starts without any queues, so Find gives null for a panel until one is added. Keys
    // are compared by pointer: a second SmartReference object to the same panel would not find its
    // queue.
    _contexts.ui().ReplacePanelActionQueues(
        std::make_shared<std::unordered_map<std::shared_ptr<SmartReference>, std::shared_ptr<Queue>>>());
}

std::unique_ptr<ecs::Collector<UiEntity>>
PanelActionQueuesSystem::GetTrigger(ecs::Context<UiEntity>& context) {
    // Window removal is a trigger because Execute gives up while a window is open; without it,
    // actions waiting on the panel would stay queued after the window closes.
    return context.CreateCollector({{UiMatcher::CurrentPanel(), ecs::GroupEvent::Added},
                                    {UiMatcher::PanelActionQueues(), ecs::GroupEvent::Added},
                                    {UiMatcher::CurrentPanelQueuedAction(), ecs::GroupEvent::Removed},
                                    {UiMatcher::CurrentWindow(), ecs::GroupEvent::Removed}});
}

void PanelActionQueuesSystem::Execute(const std::vector<UiEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    UiContext& ui = _contexts.ui();
    // Returns before anything is dequeued, so actions queued for the panel are kept for a later
    // trigger.
    if (!meta.hasGameState() || meta.gameState().current != GameState::MainMenu || ui.isCurrentWindow())
        return;
    UiEntity* panel = ui.currentPanelEntity();
    if (panel == nullptr || !panel->hasSmartReference())
        return;
    const std::shared_ptr<SmartReference> panelRef = panel->smartReference().value;
    // One action at a time per panel: while this panel's marker stands, its next action waits. A
    // marker left by another panel does not block and is replaced below.
    if (ui.hasCurrentPanelQueuedAction() && ui.currentPanelQueuedAction().panelRef == panelRef)
        return;
    // The map pointer made here is a temporary that lives until the end of the whole statement, so
    // the queue Find returns stays valid while TakeNext works on it.
    ActionPtr action =
        TakeNext(Find(ui.hasPanelActionQueues() ? ui.panelActionQueues().value : nullptr, panelRef));
    if (!action)
        return;
    // The marker has to be set before Invoke. If the action finishes inside Invoke, the done
    // callback must already find the marker; set afterwards, it would stay and block this panel's
    // queue.
    ui.ReplaceCurrentPanelQueuedAction(panelRef, action);
    // Capturing the contexts rather than this lets the done callback run after the system is gone,
    // though not after the contexts are.
    Contexts& contexts = _contexts;
    // Held weakly so that an action that keeps its done callback does not keep itself alive
    // through it.
    std::weak_ptr<QueuedAction> weakAction = action;
    action->Invoke([&contexts, weakAction, panelRef] {
        UiContext& context = contexts.ui();
        // Only the action that still owns the marker may remove it. If A ran on one panel and B
        // has since replaced it on another, A's late done call fails the comparison and B keeps
        // its marker.
        if (context.hasCurrentPanelQueuedAction() &&
            context.currentPanelQueuedAction().panelRef == panelRef &&
            context.currentPanelQueuedAction().action == weakAction.lock())
            context.RemoveCurrentPanelQueuedAction();
    });
}

// Game states

GameStateActionQueuesSystem::GameStateActionQueuesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void GameStateActionQueuesSystem::Initialize() {
    auto map = std::make_shared<std::unordered_map<GameState, std::shared_ptr<Queue>>>();
    // Every named state gets its queue up front, unlike panels and windows, so a lookup for one of
    // them gives an empty queue rather than null.
    for (const auto& entry : kGameStateNames)
        (*map)[entry.second] = std::make_shared<Queue>();
    _contexts.meta().ReplaceGameStateActionQueues(map);
}

std::unique_ptr<ecs::Collector<MetaEntity>>
GameStateActionQueuesSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector({{MetaMatcher::GameState(), ecs::GroupEvent::Added},
                                    {MetaMatcher::GameStateActionQueues(), ecs::GroupEvent::Added},
                                    {MetaMatcher::CurrentGameStateQueuedAction(), ecs::GroupEvent::Removed}});
}

void GameStateActionQueuesSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    const GameState state = meta.hasGameState() ? meta.gameState().current : GameState::None;
    // The marker blocks only its own state. If an action started in MainMenu is still running when
    // the state changes, the new state's queue starts at once and takes over the marker.
    if (meta.hasCurrentGameStateQueuedAction() && meta.currentGameStateQueuedAction().state == state)
        return;
    ActionPtr action =
        TakeNext(Find(meta.hasGameStateActionQueues() ? meta.gameStateActionQueues().value : nullptr, state));
    if (!action)
        return;
    // Set before Invoke for the same reason as on panels: an action may finish at once.
    meta.ReplaceCurrentGameStateQueuedAction(state, action);
    Contexts& contexts = _contexts;
    std::weak_ptr<QueuedAction> weakAction = action;
    action->Invoke([&contexts, weakAction, state] {
        MetaContext& context = contexts.meta();
        // State and action must both match, so a done call that arrives after the marker was
        // replaced, or a second call from the same action, leaves the newer marker alone.
        if (context.hasCurrentGameStateQueuedAction() &&
            context.currentGameStateQueuedAction().state == state &&
            context.currentGameStateQueuedAction().action == weakAction.lock())
            context.RemoveCurrentGameStateQueuedAction();
    });
}

// Windows

WindowActionQueuesSystem::WindowActionQueuesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui())
    , _contexts(contexts) {}

void WindowActionQueuesSystem::Initialize() {
    _contexts.ui().ReplaceWindowActionQueues(
        std::make_shared<std::unordered_map<std::shared_ptr<SmartReference>, std::shared_ptr<Queue>>>());
}

std::unique_ptr<ecs::Collector<UiEntity>>
WindowActionQueuesSystem::GetTrigger(ecs::Context<UiEntity>& context) {
    // No trigger is needed for a closing window: without a current window Execute has nothing to
    // start.
    return context.CreateCollector({{UiMatcher::CurrentWindow(), ecs::GroupEvent::Added},
                                    {UiMatcher::WindowActionQueues(), ecs::GroupEvent::Added},
                                    {UiMatcher::CurrentWindowQueuedAction(), ecs::GroupEvent::Removed}});
}

void WindowActionQueuesSystem::Execute(const std::vector<UiEntity*>& /*entities*/) {
    UiContext& ui = _contexts.ui();
    UiEntity* window = ui.currentWindowEntity();
    if (window == nullptr || !window->hasSmartReference())
        return;
    const std::shared_ptr<SmartReference> windowRef = window->smartReference().value;
    // If the window changes while an action runs, the refs differ and the new window's queue
    // starts without waiting for the old action.
    if (ui.hasCurrentWindowQueuedAction() && ui.currentWindowQueuedAction().windowRef == windowRef)
        return;
    ActionPtr action =
        TakeNext(Find(ui.hasWindowActionQueues() ? ui.windowActionQueues().value : nullptr, windowRef));
    if (!action)
        return;
    ui.ReplaceCurrentWindowQueuedAction(windowRef, action);
    Contexts& contexts = _contexts;
    std::weak_ptr<QueuedAction> weakAction = action;
    action->Invoke([&contexts, weakAction, windowRef] {
        UiContext& context = contexts.ui();
        // Ignores a done call from an action whose marker was replaced by another window's or
        // already removed by QueuedActionOwnerSystem.
        if (context.hasCurrentWindowQueuedAction() &&
            context.currentWindowQueuedAction().windowRef == windowRef &&
            context.currentWindowQueuedAction().action == weakAction.lock())
            context.RemoveCurrentWindowQueuedAction();
    });
}

// Loading screen

LoadingScreenActionQueuesSystem::LoadingScreenActionQueuesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void LoadingScreenActionQueuesSystem::Initialize() {
    _contexts.meta().ReplaceLoadingScreenActionQueues(std::make_shared<Queue>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
LoadingScreenActionQueuesSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(
        {{MetaMatcher::LoadingScreenVisible(), ecs::GroupEvent::Added},
         {MetaMatcher::LoadingScreenActionQueues(), ecs::GroupEvent::Added},
         {MetaMatcher::CurrentLoadingScreenQueuedAction(), ecs::GroupEvent::Removed}});
}

void LoadingScreenActionQueuesSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // Actions queued while the screen is hidden stay in the queue; the screen becoming visible
    // triggers this system again.
    if (!meta.isLoadingScreenVisible())
        return;
    // The current marker is not checked here, unlike in the other systems, so a trigger that
    // arrives while an action runs starts the next one as well.
    ActionPtr action = TakeNext(
        meta.hasLoadingScreenActionQueues() ? meta.loadingScreenActionQueues().value.get() : nullptr);
    // Also reached when the queue component is missing or all remaining actions have lost their
    // owners. With A and B queued, A's done call triggers B, and B's done call triggers the pass
    // that ends here.
    if (!action) {
        meta.isLoadingScreenQueuedActionsCompleted(true);
        return;
    }
    meta.ReplaceCurrentLoadingScreenQueuedAction(action);
    Contexts& contexts = _contexts;
    std::weak_ptr<QueuedAction> weakAction = action;
    action->Invoke([&contexts, weakAction] {
        MetaContext& context = contexts.meta();
        // There is one queue and no target to compare, so the action alone decides whether the
        // marker is still its own.
        if (context.hasCurrentLoadingScreenQueuedAction() &&
            context.currentLoadingScreenQueuedAction().action == weakAction.lock())
            context.RemoveCurrentLoadingScreenQueuedAction();
    });
}

} // namespace Ostrel
