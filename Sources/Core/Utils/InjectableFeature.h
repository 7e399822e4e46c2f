#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Core/Ecs/Feature.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class DiContainer;
}

namespace Ostrel {

// A group of systems that injects itself and every system below it. Systems
// that need services implement engine::IInjectable; the others are skipped.
// Systems inside a nested plain group are not injected (only the group itself).
class InjectableFeature : public Feature {
public:
    InjectableFeature() = default;
    explicit InjectableFeature(std::string_view name)
        : Feature(name) {}

    // Injects (or queues) this group, then each distinct system of its cleanup,
    // execute, initialize and tear-down lists, in that order, recursing into
    // nested injectable groups.
    void InjectSelfAndChildren(engine::DiContainer& container);
    void InjectInChildren(const std::vector<ecs::ISystem*>& systems, engine::DiContainer& container);
    // While the container is installing, queues the object; otherwise injects it now.
    static void InjectOrQueue(engine::DiContainer& container, ecs::ISystem& system);
    // Runs the initialize pass once every injection queued by InjectSelfAndChildren
    // has run: at once when the container is built, else right behind them in its queue.
    void InitializeOnceInjected(engine::DiContainer& container);

private:
    std::vector<ecs::ISystem*> DistinctChildren() const;

    class DeferredInitialize final : public engine::IInjectable {
    public:
        explicit DeferredInitialize(InjectableFeature& feature)
            : _feature(feature) {}
        void Inject(engine::InjectContext& /*context*/) override { _feature.Initialize(); }

    private:
        InjectableFeature& _feature;
    };

    std::unique_ptr<DeferredInitialize> _deferredInitialize;
};

} // namespace Ostrel
