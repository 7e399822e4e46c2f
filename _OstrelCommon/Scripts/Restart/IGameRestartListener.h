#pragma once

namespace Ostrel::Common {

// An object that can drop what it holds when the game restarts.
class IGameRestartListener {
public:
    virtual ~IGameRestartListener() = default;
    virtual void OnGameRestart() = 0;
};

} // namespace Ostrel::Common
