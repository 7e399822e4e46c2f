#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/ObjectPool/Configs/PrewarmConfig.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Systems/PrewarmFromConfig.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
class SceneManager;
} // namespace engine

namespace Ostrel {

// Fills the gameplay pool from its configuration each time the game state
// becomes PreGameplay; every time adds the configured counts again. Without a
// pool or a configuration bound it does nothing.
class GameplayObjectPoolPrewarmSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                              public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "GameplayObjectPoolPrewarmSystem";

    explicit GameplayObjectPoolPrewarmSystem(Contexts& contexts);
    using ReactiveSystem::Execute;

    void Inject(engine::InjectContext& context) override;
    void Init(GameplayObjectPoolService& objectPoolService, GameplayPrewarmConfig& prewarmConfig,
              engine::SceneManager& templates, engine::Log& log);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    PrewarmSources<GameplayObjectPoolService, GameplayPrewarmConfig> _sources;
};

} // namespace Ostrel
