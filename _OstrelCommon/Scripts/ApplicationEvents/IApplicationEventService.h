#pragma once

#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

namespace Ostrel::Common {

// The application's lifecycle notifications as callback lists.
class IApplicationEventService {
public:
    virtual ~IApplicationEventService() = default;

    // The application is about to quit.
    virtual BetterEvent<>& ApplicationQuit() = 0;
    // The application was paused (true) or resumed (false).
    virtual BetterEvent<bool>& ApplicationPause() = 0;
    // The application gained (true) or lost (false) focus.
    virtual BetterEvent<bool>& ApplicationFocus() = 0;
};

} // namespace Ostrel::Common
