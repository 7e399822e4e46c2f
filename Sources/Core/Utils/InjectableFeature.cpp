/*
 * Walks a tree of systems and passes the injectable ones to the container, parents before
 * children. InitializeOnceInjected has to be called after InjectSelfAndChildren, because it relies
 * on queue order to initialize last.
 */
#include "Sources/Core/Utils/InjectableFeature.h"

#include "Engine/Di/DiContainer.h"

#include <algorithm>

namespace Ostrel {

void InjectableFeature::InjectSelfAndChildren(engine::DiContainer& container) {
    InjectOrQueue(container, *this);
    InjectInChildren(DistinctChildren(), container);
}

void InjectableFeature::InjectInChildren(const std::vector<ecs::ISystem*>& systems,
                                         engine::DiContainer& container) {
    for (ecs::ISystem* system : systems) {
        // Nested features are tested for first, since only the recursive call reaches their
        // children; InjectOrQueue would handle the group alone.
        if (auto* feature = dynamic_cast<InjectableFeature*>(system))
            feature->InjectSelfAndChildren(container);
        else
            InjectOrQueue(container, *system);
    }
}

void InjectableFeature::InjectOrQueue(engine::DiContainer& container, ecs::ISystem& system) {
    if (auto* injectable = dynamic_cast<engine::IInjectable*>(&system))
        container.QueueForInject(*injectable);
}

void InjectableFeature::InitializeOnceInjected(engine::DiContainer& container) {
    if (!container.isInstalling()) {
        Initialize();
        return;
    }
    // Held in a member because the container gets only a reference; this feature must outlive the
    // queue.
    _deferredInitialize = std::make_unique<DeferredInitialize>(*this);
    container.QueueForInject(*_deferredInitialize);
}

std::vector<ecs::ISystem*> InjectableFeature::DistinctChildren() const {
    std::vector<ecs::ISystem*> systems;
    auto addOnce = [&systems](ecs::ISystem* system) {
        // A system that both executes and cleans up sits in two lists, yet must be injected only
        // once.
        if (std::find(systems.begin(), systems.end(), system) == systems.end())
            systems.push_back(system);
    };
    for (ecs::ICleanupSystem* system : cleanupSystems())
        addOnce(system);
    for (const ExecuteEntry& entry : executeSystems())
        addOnce(entry.system);
    for (ecs::IInitializeSystem* system : initializeSystems())
        addOnce(system);
    for (ecs::ITearDownSystem* system : tearDownSystems())
        addOnce(system);
    return systems;
}

} // namespace Ostrel
