#include "_OstrelCommon/Scripts/Utils/UnboundLog.h"

#include "Engine/Core/Log.h"

#include <memory>

namespace Ostrel::Common {

engine::Log& UnboundLog() {
    static engine::Log* const log = [] {
        auto* made = new engine::Log(); // kept to the end of the process: callers may report while it ends
        made->AddSink(std::make_shared<engine::ConsoleLogSink>());
        return made;
    }();
    return *log;
}

} // namespace Ostrel::Common
