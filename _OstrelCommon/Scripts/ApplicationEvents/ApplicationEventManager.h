#pragma once

#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationEventService.h"

namespace engine {
class Log;
}

namespace Ostrel::Common {

// Relays the engine's quit, pause and focus notifications to the three
// callback lists, at once and in the engine's order. A subscriber that throws
// is logged and the later subscribers still run: a failing listener must not
// keep the save flush on quit or focus loss from happening.
class ApplicationEventManager final : public IApplicationEventService {
public:
    static constexpr int kInitialCapacity = 10;

    explicit ApplicationEventManager(engine::Log& log);

    BetterEvent<>& ApplicationQuit() override { return _applicationQuit; }
    BetterEvent<bool>& ApplicationPause() override { return _applicationPause; }
    BetterEvent<bool>& ApplicationFocus() override { return _applicationFocus; }

    // Entry points of the engine's lifecycle notifications.
    void OnApplicationQuit();
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);

private:
    void ReportFailure(const char* event, const std::exception_ptr& error);

    engine::Log& _log;
    BetterEvent<> _applicationQuit{kInitialCapacity};
    BetterEvent<bool> _applicationPause{kInitialCapacity};
    BetterEvent<bool> _applicationFocus{kInitialCapacity};
};

} // namespace Ostrel::Common
