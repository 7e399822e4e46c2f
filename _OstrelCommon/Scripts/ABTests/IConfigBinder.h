#pragma once

namespace engine {
class Asset;
class DiContainer;
} // namespace engine

namespace Ostrel::Common {

// Binds a configuration asset in a container under its own concrete class
// and queues it for injection; the game's type registry implements it.
class IConfigBinder {
public:
    virtual ~IConfigBinder() = default;
    virtual void BindConfig(engine::DiContainer& container, engine::Asset& asset) const = 0;
};

} // namespace Ostrel::Common
