#pragma once

namespace Ostrel {

// Follows one object (an entity, most often) from Watch until StopWatching.
template <typename T>
class IWatcher {
public:
    virtual ~IWatcher() = default;
    virtual void Watch(T& t) = 0;
    virtual void StopWatching() = 0;
};

} // namespace Ostrel
