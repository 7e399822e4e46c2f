#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"

#include <string_view>

namespace engine {
class Log;
class SceneManager;
} // namespace engine

namespace Ostrel {

class ObjectPoolService;
struct PrewarmConfig;

// Prewarms each entry of the configuration on the pool, in list order. An
// entry whose template cannot be made (unknown id, broken file) is logged as
// an error from `logSource` and skipped; the other entries still run.
void PrewarmFromConfig(ObjectPoolService& pool, const PrewarmConfig& config, engine::SceneManager& templates,
                       engine::Log& log, std::string_view logSource);

// What a prewarm system works with: one pool, its configuration, the templates
// and the log. Until all of them are given, Run does nothing.
template <class TPool, class TConfig>
class PrewarmSources {
public:
    void Set(TPool& pool, TConfig& config, engine::SceneManager& templates, engine::Log& log) {
        _pool = &pool;
        _config = &config;
        _templates = &templates;
        _log = &log;
    }

    // Takes what the container has; with anything missing the system stays idle.
    void Resolve(engine::InjectContext& context) {
        auto* pool = context.TryResolve<TPool>();
        auto* config = context.TryResolve<TConfig>();
        auto* templates = context.TryResolve<engine::SceneManager>();
        auto* runtime = context.TryResolve<engine::Runtime>();
        if (pool && config && templates && runtime)
            Set(*pool, *config, *templates, runtime->log());
    }

    void Run(std::string_view logSource) const {
        if (_pool != nullptr)
            PrewarmFromConfig(*_pool, *_config, *_templates, *_log, logSource);
    }

private:
    TPool* _pool = nullptr;
    TConfig* _config = nullptr;
    engine::SceneManager* _templates = nullptr;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
