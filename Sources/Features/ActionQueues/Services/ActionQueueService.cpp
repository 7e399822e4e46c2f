/*
 * Stores deferred actions in priority queues that live in context components, keyed by game state,
 * panel or window, with one unkeyed queue for the loading screen. The service only files and
 * removes actions and never invokes them. Each change follows the same path: fetch the shared map
 * or make one, edit the queue in place, then write the pointer back with Replace. That last step
 * is what attaches a newly made map to the context.
 */
#include "Sources/Features/ActionQueues/Services/ActionQueueService.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ActionQueues/PriorityQueue.h"

#include <utility>

namespace Ostrel {

namespace {

using Queue = PriorityQueue<QueuedAction>;

// The queue of a key, made on first use.
template <class TMap, class TKey>
Queue& QueueOf(TMap& map, const TKey& key) {
    // Taken by reference, because a missing key inserts a null pointer and the new queue has to
    // land in the map itself.
    std::shared_ptr<Queue>& queue = map[key];
    if (!queue)
        queue = std::make_shared<Queue>();
    return *queue;
}

// The map of a queues component; the systems create it when they initialise,
// and an enqueue before that creates it here.
template <class TMap, class THas, class TGet>
std::shared_ptr<TMap> MapOf(THas has, TGet get) {
    // The getter is called only when the component is present. A map made here belongs to nobody
    // until the caller stores it.
    std::shared_ptr<TMap> map = has() ? get() : nullptr;
    return map ? map : std::make_shared<TMap>();
}

} // namespace

ActionQueueService::ActionQueueService(Contexts& contexts)
    : _contexts(contexts) {}

void ActionQueueService::EnqueueOnGameState(GameState state, QueuedAction::Action actionWithCallback,
                                            int priority) {
    EnqueueOnGameState(state, std::make_shared<QueuedAction>(std::move(actionWithCallback), priority));
}

// The action must not be null, since the queue reads priorities while sorting. Priority 500 goes
// ahead of 0, and equal priorities keep their order of arrival.
void ActionQueueService::EnqueueOnGameState(GameState state, std::shared_ptr<QueuedAction> queuedAction) {
    MetaContext& meta = _contexts.meta();
    using Map = std::unordered_map<GameState, std::shared_ptr<Queue>>;
    auto map = MapOf<Map>([&] { return meta.hasGameStateActionQueues(); },
                          [&] { return meta.gameStateActionQueues().value; });
    QueueOf(*map, state).Enqueue(std::move(queuedAction));
    // Needed even when the map already existed, as it announces the change through the component;
    // without it a new map would be lost on return.
    meta.ReplaceGameStateActionQueues(map);
}

// Returns the created action because RemoveOnPanelOpened finds it by pointer, so a caller who may
// want to cancel has to keep it.
std::shared_ptr<QueuedAction>
ActionQueueService::EnqueueOnPanelOpened(const std::shared_ptr<SmartReference>& panelRef,
                                         QueuedAction::Action actionWithCallback, int priority) {
    auto queuedAction = std::make_shared<QueuedAction>(std::move(actionWithCallback), priority);
    EnqueueOnPanelOpened(panelRef, queuedAction);
    return queuedAction;
}

// The key is the shared pointer itself: two separate SmartReference objects for the same panel
// would get separate queues.
void ActionQueueService::EnqueueOnPanelOpened(const std::shared_ptr<SmartReference>& panelRef,
                                              std::shared_ptr<QueuedAction> queuedAction) {
    UiContext& ui = _contexts.ui();
    using Map = std::unordered_map<std::shared_ptr<SmartReference>, std::shared_ptr<Queue>>;
    auto map =
        MapOf<Map>([&] { return ui.hasPanelActionQueues(); }, [&] { return ui.panelActionQueues().value; });
    QueueOf(*map, panelRef).Enqueue(std::move(queuedAction));
    ui.ReplacePanelActionQueues(map);
}

void ActionQueueService::RemoveOnPanelOpened(const std::shared_ptr<SmartReference>& panelRef,
                                             const std::shared_ptr<QueuedAction>& queuedAction) {
    UiContext& ui = _contexts.ui();
    using Map = std::unordered_map<std::shared_ptr<SmartReference>, std::shared_ptr<Queue>>;
    auto map =
        MapOf<Map>([&] { return ui.hasPanelActionQueues(); }, [&] { return ui.panelActionQueues().value; });
    // Uses find instead of QueueOf, so removing from an unknown panel adds no empty queue. An
    // action that is not queued is ignored.
    auto found = map->find(panelRef);
    if (found != map->end() && found->second)
        found->second->Remove(queuedAction);
    ui.ReplacePanelActionQueues(map);
}

void ActionQueueService::EnqueueOnWindowOpened(const std::shared_ptr<SmartReference>& windowRef,
                                               QueuedAction::Action actionWithCallback, int priority) {
    EnqueueOnWindowOpened(windowRef, std::make_shared<QueuedAction>(std::move(actionWithCallback), priority));
}

void ActionQueueService::EnqueueOnWindowOpened(const std::shared_ptr<SmartReference>& windowRef,
                                               std::shared_ptr<QueuedAction> queuedAction) {
    UiContext& ui = _contexts.ui();
    using Map = std::unordered_map<std::shared_ptr<SmartReference>, std::shared_ptr<Queue>>;
    auto map =
        MapOf<Map>([&] { return ui.hasWindowActionQueues(); }, [&] { return ui.windowActionQueues().value; });
    QueueOf(*map, windowRef).Enqueue(std::move(queuedAction));
    ui.ReplaceWindowActionQueues(map);
}

// There is no key here: all loading screen actions share one queue, ordered by priority.
void ActionQueueService::EnqueueOnLoadingScreen(const std::shared_ptr<QueuedAction>& queuedAction) {
    MetaContext& meta = _contexts.meta();
    std::shared_ptr<Queue> queue =
        meta.hasLoadingScreenActionQueues() ? meta.loadingScreenActionQueues().value : nullptr;
    if (!queue)
        queue = std::make_shared<Queue>();
    queue->Enqueue(queuedAction);
    meta.ReplaceLoadingScreenActionQueues(queue);
}

} // namespace Ostrel
