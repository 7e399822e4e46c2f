#pragma once

#include "Sources/Features/Analytics/IAnalyticsService.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Ostrel {

// The combined before-event callbacks of a service: added at the end,
// removed from the last matching entry, called in order.
class BeforeEventCallbacks {
public:
    void Add(IAnalyticsService::BeforeEventCreateCallback callback) {
        if (callback)
            _callbacks.push_back(callback);
    }
    void Remove(IAnalyticsService::BeforeEventCreateCallback callback) {
        const auto found = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
        if (found != _callbacks.rend())
            _callbacks.erase(std::next(found).base());
    }
    void Invoke(const std::string& eventName) const {
        // A callback may unregister itself: call a snapshot.
        const auto callbacks = _callbacks;
        for (const auto& callback : callbacks)
            callback(eventName);
    }
    std::size_t size() const { return _callbacks.size(); }

private:
    std::vector<IAnalyticsService::BeforeEventCreateCallback> _callbacks;
};

} // namespace Ostrel
