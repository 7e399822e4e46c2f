#include "Sources/Features/ObjectPool/Systems/PersistentObjectPoolPrewarmSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Features/ObjectPool/Configs/PrewarmConfig.h"
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"
#include "Sources/Features/ObjectPool/Systems/PrewarmFromConfig.h"

namespace Ostrel {

void PersistentObjectPoolPrewarmSystem::Inject(engine::InjectContext& context) {
    auto* pool = context.TryResolve<PersistentObjectPoolService>();
    auto* config = context.TryResolve<PersistentPrewarmConfig>();
    auto* templates = context.TryResolve<engine::SceneManager>();
    auto* runtime = context.TryResolve<engine::Runtime>();
    if (pool && config && templates && runtime)
        Init(*pool, *config, *templates, runtime->log());
}

void PersistentObjectPoolPrewarmSystem::Init(PersistentObjectPoolService& objectPoolService,
                                             PersistentPrewarmConfig& prewarmConfig,
                                             engine::SceneManager& templates, engine::Log& log) {
    _objectPoolService = &objectPoolService;
    _prewarmConfig = &prewarmConfig;
    _templates = &templates;
    _log = &log;
}

void PersistentObjectPoolPrewarmSystem::Initialize() {
    if (_objectPoolService == nullptr)
        return;
    PrewarmFromConfig(*_objectPoolService, *_prewarmConfig, *_templates, *_log, kLogSource);
}

} // namespace Ostrel
