#pragma once

namespace Ostrel::Common {

// A scene component told that the application quits, before the quit
// callbacks of the application events run. The host finds every live one
// among the loaded objects.
class IApplicationQuitListener {
public:
    virtual ~IApplicationQuitListener() = default;
    virtual void OnApplicationQuit() = 0;
};

} // namespace Ostrel::Common
