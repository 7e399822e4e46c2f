/*
 * Resets a context between two signals, so listeners can let go of its entities first.
 */
#include "Sources/Features/ContextManagement/Services/ContextService.h"

#include "Engine/Core/Log.h"
#include "Engine/Ecs/Context.h"

#include <exception>

namespace Ostrel {

ContextService::ContextService(engine::Log& log)
    : _log(log) {}

bool ContextService::ResetContext(ecs::ContextBase& context) {
    bool succeeded = true;
    // A listener that throws here also skips the reset itself.
    try {
        onBeforeContextReset.Emit(context);
        context.Reset();
    } catch (const std::exception& error) {
        succeeded = false;
        _log.Error(kLogSource, "reset of the {} context failed: {}", context.contextInfo().name,
                   error.what());
    }
    // Sent after a failure too; the return value tells the difference.
    onContextResetDone.Emit(context);
    return succeeded;
}

} // namespace Ostrel
