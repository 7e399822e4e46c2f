#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// The loading screen's action queue while nothing can be queued on it: each
// time the screen is fully shown the queue is already empty, so it reports
// its actions completed at once. Without this the loading transition, which
// waits for that report, would cover the screen for good.
class LoadingScreenQueueSystem final : public ecs::ReactiveSystem<MetaEntity> {
public:
    explicit LoadingScreenQueueSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.isLoadingScreenVisible(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
};

} // namespace Ostrel
