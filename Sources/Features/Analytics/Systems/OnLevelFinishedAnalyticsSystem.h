#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class IAnalyticsService;

// Reports "game finished" with "Level: N", whether the level was won and
// score 0 when a game result other than None is set. A win has already moved
// the highest unlocked level on, so N is one less then.
class OnLevelFinishedAnalyticsSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                             public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "OnLevelFinishedAnalyticsSystem";

    explicit OnLevelFinishedAnalyticsSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

    void Inject(engine::InjectContext& context) override;
    void Init(IAnalyticsService& analyticsService, engine::Log& log);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    IAnalyticsService* _analyticsService = nullptr;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
