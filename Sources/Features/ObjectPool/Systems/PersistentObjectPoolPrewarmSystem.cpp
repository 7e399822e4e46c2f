/*
 * Fills the persistent object pool from its prewarm configuration. Inject or Init hands the pool,
 * configuration, templates and log to one PrewarmSources, and Initialize then runs it, so one of
 * the two has to come first.
 */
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
    _sources.Resolve(context);
}

// Sets the sources without a container. They are held as pointers, so the arguments must still
// exist when Initialize runs.
void PersistentObjectPoolPrewarmSystem::Init(PersistentObjectPoolService& objectPoolService,
                                             PersistentPrewarmConfig& prewarmConfig,
                                             engine::SceneManager& templates, engine::Log& log) {
    _sources.Set(objectPoolService, prewarmConfig, templates, log);
}

void PersistentObjectPoolPrewarmSystem::Initialize() {
    _sources.Run(kLogSource);
}

} // namespace Ostrel
