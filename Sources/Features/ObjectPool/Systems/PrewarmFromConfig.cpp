/*
 * Turns the template ids of a prewarm configuration into scene objects and asks the pool to
 * prewarm the configured count of each.
 */
#include "Sources/Features/ObjectPool/Systems/PrewarmFromConfig.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Features/ObjectPool/Configs/PrewarmConfig.h"
#include "Sources/Features/ObjectPool/Services/ObjectPoolService.h"

#include <exception>

namespace Ostrel {

void PrewarmFromConfig(ObjectPoolService& pool, const PrewarmConfig& config, engine::SceneManager& templates,
                       engine::Log& log, std::string_view logSource) {
    for (const Prewarm& entry : config.list) {
        // Declared outside the try because the template is made inside it but used after it.
        engine::GameObject* sceneObjectTemplate = nullptr;
        try {
            sceneObjectTemplate = &templates.Template(entry.templateId);
        } catch (const std::exception& error) {
            log.Error(logSource, "cannot prewarm \"{}\" of \"{}\": {}", entry.templateId, config.id(),
                      error.what());
            continue;
        }
        // Outside the try on purpose: an exception from the pool itself is not logged as a
        // template error but ends the loop and reaches the caller.
        pool.Prewarm(*sceneObjectTemplate, entry.count);
    }
}

} // namespace Ostrel
