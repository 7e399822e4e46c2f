#pragma once

#include "Sources/Features/ActionQueues/QueuedAction.h"
#include "Sources/Features/GameState/GameStateTypes.h"

#include <memory>

class Contexts;

namespace Ostrel {

class SmartReference;

// Hands actions to the queues of their targets; the action queue systems
// start them when the target becomes current. Each enqueue replaces the
// queues' component with the same map, so the change is signalled.
class ActionQueueService {
public:
    explicit ActionQueueService(Contexts& contexts);

    void EnqueueOnGameState(GameState state, QueuedAction::Action actionWithCallback, int priority);
    std::shared_ptr<QueuedAction> EnqueueOnPanelOpened(const std::shared_ptr<SmartReference>& panelRef,
                                                       QueuedAction::Action actionWithCallback, int priority);
    void RemoveOnPanelOpened(const std::shared_ptr<SmartReference>& panelRef,
                             const std::shared_ptr<QueuedAction>& queuedAction);
    void EnqueueOnWindowOpened(const std::shared_ptr<SmartReference>& windowRef,
                               QueuedAction::Action actionWithCallback, int priority);
    void EnqueueOnLoadingScreen(const std::shared_ptr<QueuedAction>& queuedAction);

    // The same, for an action whose owner's destruction counts as its done call.
    void EnqueueOnGameState(GameState state, std::shared_ptr<QueuedAction> queuedAction);
    void EnqueueOnPanelOpened(const std::shared_ptr<SmartReference>& panelRef,
                              std::shared_ptr<QueuedAction> queuedAction);
    void EnqueueOnWindowOpened(const std::shared_ptr<SmartReference>& windowRef,
                               std::shared_ptr<QueuedAction> queuedAction);

private:
    Contexts& _contexts;
};

} // namespace Ostrel
