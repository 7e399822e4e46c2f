/*
 * Connects a scene object's game entity to the watchers at and below it. Creation rebuilds the
 * watcher list and starts those still alive; destruction stops the watchers in that same list, so
 * ones added to the hierarchy in between are not told.
 */
#include "Sources/Features/_Common/Views/GameEntityWatchersRoot.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Generated/Game/GameEntity.h"

namespace Ostrel {

void GameEntityWatchersRoot::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    // Cleared before the null check, so a null entity leaves no watchers of an earlier one in the
    // list.
    _watchers.clear();
    GameEntity* entity = goe.entity();
    if (entity == nullptr)
        return;
    for (IWatcher<GameEntity>* watcher : gameObject().GetComponentsInChildren<IWatcher<GameEntity>>()) {
        // The weak handle is built from the component behind the interface; a watcher that is not
        // a component is left out.
        if (auto* component = dynamic_cast<engine::Component*>(watcher))
            _watchers.emplace_back(*component, watcher);
    }
    // Copied first: a watcher may change what this root holds.
    const auto watchers = _watchers;
    for (const auto& watcher : watchers) {
        if (IWatcher<GameEntity>* live = watcher.Get())
            live->Watch(*entity);
    }
}

void GameEntityWatchersRoot::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {
    const auto watchers = _watchers;
    for (const auto& watcher : watchers) {
        if (IWatcher<GameEntity>* live = watcher.Get())
            live->StopWatching();
    }
}

} // namespace Ostrel
