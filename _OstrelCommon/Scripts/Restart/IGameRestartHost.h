#pragma once

#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <string>

namespace Ostrel::Common {

// What a restart of the game needs of the program that hosts it.
class IGameRestartHost {
public:
    virtual ~IGameRestartHost() = default;

    // Raised before the first scene is unloaded.
    virtual BetterEvent<>& BeforeRestart() = 0;
    // The scene the program started with; it is loaded again, alone.
    virtual std::string FirstSceneName() const = 0;
    // Lets go of the root of the entity world, so that the next read makes a new one.
    virtual void ReleaseEntityRoot() = 0;
};

} // namespace Ostrel::Common
