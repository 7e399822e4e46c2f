#pragma once

#include "Engine/Console/Console.h"

namespace engine {
class DeviceKeyValueStore;
}

namespace Ostrel {

// The overlay's console commands: DebugEnable, DebugDisable (which also
// clears the messages), DebugClear and DebugSetScale (a scale above 0).
class SelvicDebugConsoleCommands {
public:
    SelvicDebugConsoleCommands(engine::DeviceKeyValueStore& store, engine::Console& console);
    SelvicDebugConsoleCommands(const SelvicDebugConsoleCommands&) = delete;
    SelvicDebugConsoleCommands& operator=(const SelvicDebugConsoleCommands&) = delete;

    void DebugEnable();
    void DebugDisable();
    void DebugClear();
    void DebugSetScale(float value);

private:
    engine::DeviceKeyValueStore& _store;
    engine::Console::Registration _enable;
    engine::Console::Registration _disable;
    engine::Console::Registration _clear;
    engine::Console::Registration _setScale;
};

} // namespace Ostrel
