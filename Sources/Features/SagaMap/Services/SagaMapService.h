#pragma once

#include "Engine/Core/Task.h"

namespace Ostrel {

// The saga map's side of a level load. No zone names a map yet, so there is
// never a map to unload: the step completes at once and keeps its place in
// the level chain.
class SagaMapService {
public:
    virtual ~SagaMapService() = default;

    virtual engine::Task<> UnloadSagaMap() { return engine::CompletedTask(); }
};

} // namespace Ostrel
