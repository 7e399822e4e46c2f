#pragma once

namespace Ostrel {

// Told by a pool when its object is handed out again and when it is returned.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    // The object was taken from its pool, activated and placed.
    virtual void OnRecycle() = 0;
    // The object is being returned to its pool, before it is deactivated.
    virtual void OnDestroy() = 0;
};

} // namespace Ostrel
