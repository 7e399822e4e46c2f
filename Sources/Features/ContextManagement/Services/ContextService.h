#pragma once

#include "Engine/Core/Signal.h"

#include <string_view>

namespace ecs {
class ContextBase;
}

namespace engine {
class Log;
}

namespace Ostrel {

// Empties one context between levels and announces it before and after, so
// that the frame loop can switch every reactive system off around the reset.
class ContextService {
public:
    static constexpr std::string_view kLogSource = "ContextService";

    explicit ContextService(engine::Log& log);

    // Raised with the context just before it is reset.
    engine::Signal<ecs::ContextBase&> onBeforeContextReset;
    // Raised with the context just after it was reset, also when the reset
    // failed: the reactive systems must never stay switched off.
    engine::Signal<ecs::ContextBase&> onContextResetDone;

    // Destroys every entity of the context and restarts its creation index at
    // 0. Returns false, with the cause logged, when the context refused (an
    // entity still held elsewhere); its entities are destroyed either way.
    bool ResetContext(ecs::ContextBase& context);

private:
    engine::Log& _log;
};

} // namespace Ostrel
