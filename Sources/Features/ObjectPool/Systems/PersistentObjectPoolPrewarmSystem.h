#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"

class Contexts;

namespace engine {
class Log;
class SceneManager;
} // namespace engine

namespace Ostrel {

class PersistentObjectPoolService;
struct PersistentPrewarmConfig;

// Fills the persistent pool from its configuration once, when the fixed list
// initialises. Without a pool or a configuration bound it does nothing.
class PersistentObjectPoolPrewarmSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "PersistentObjectPoolPrewarmSystem";

    explicit PersistentObjectPoolPrewarmSystem(Contexts& contexts)
        : _contexts(contexts) {}

    void Inject(engine::InjectContext& context) override;
    void Init(PersistentObjectPoolService& objectPoolService, PersistentPrewarmConfig& prewarmConfig,
              engine::SceneManager& templates, engine::Log& log);

    void Initialize() override;

private:
    Contexts& _contexts;
    PersistentObjectPoolService* _objectPoolService = nullptr;
    PersistentPrewarmConfig* _prewarmConfig = nullptr;
    engine::SceneManager* _templates = nullptr;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
