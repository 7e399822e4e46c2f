#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/ObjectPool/Configs/PrewarmConfig.h"
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"
#include "Sources/Features/ObjectPool/Systems/PrewarmFromConfig.h"

#include <string_view>

class Contexts;

namespace engine {
class Log;
class SceneManager;
} // namespace engine

namespace Ostrel {

// Fills the persistent pool from its configuration once, when the fixed list
// initialises. Without a pool or a configuration bound it does nothing.
class PersistentObjectPoolPrewarmSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "PersistentObjectPoolPrewarmSystem";

    explicit PersistentObjectPoolPrewarmSystem(Contexts& /*contexts*/) {}

    void Inject(engine::InjectContext& context) override;
    void Init(PersistentObjectPoolService& objectPoolService, PersistentPrewarmConfig& prewarmConfig,
              engine::SceneManager& templates, engine::Log& log);

    void Initialize() override;

private:
    PrewarmSources<PersistentObjectPoolService, PersistentPrewarmConfig> _sources;
};

} // namespace Ostrel
