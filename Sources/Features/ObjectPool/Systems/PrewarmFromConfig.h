#pragma once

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

} // namespace Ostrel
