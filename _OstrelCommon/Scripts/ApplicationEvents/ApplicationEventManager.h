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

    BetterEvent<>& ApplicationQuit() override { return applicationQuit_; }
    BetterEvent<bool>& ApplicationPause() override { return applicationPause_; }
    BetterEvent<bool>& ApplicationFocus() override { return applicationFocus_; }

    // Entry points of the engine's lifecycle notifications.
    void OnApplicationQuit();
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);

private:
    void ReportFailure(const char* event, std::exception_ptr error);

    engine::Log& log_;
    BetterEvent<> applicationQuit_{kInitialCapacity};
    BetterEvent<bool> applicationPause_{kInitialCapacity};
    BetterEvent<bool> applicationFocus_{kInitialCapacity};
};

} // namespace Ostrel::Common
