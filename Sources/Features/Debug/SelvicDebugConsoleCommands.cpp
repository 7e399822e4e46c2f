/*
 * Puts four commands on the console and forwards each to the static functions of SelvicDebug. The
 * commands change only the device store and the shared message list, never the drawing component,
 * which picks the new state up on its next pass.
 */
#include "Sources/Features/Debug/SelvicDebugConsoleCommands.h"

#include "Sources/Features/Debug/SelvicDebug.h"

#include <stdexcept>
#include <string>

namespace Ostrel {

// Every registration is given `this`, so the object must stay at one address while the commands
// exist; copying is deleted in the class.
SelvicDebugConsoleCommands::SelvicDebugConsoleCommands(engine::DeviceKeyValueStore& store,
                                                       engine::Console& console)
    : _store(store)
    , _enable(console.Register("DebugEnable", this, &SelvicDebugConsoleCommands::DebugEnable,
                               {.description = "show the debug overlay"}))
    , _disable(console.Register("DebugDisable", this, &SelvicDebugConsoleCommands::DebugDisable,
                                {.description = "hide the debug overlay and clear its messages"}))
    , _clear(console.Register("DebugClear", this, &SelvicDebugConsoleCommands::DebugClear,
                              {.description = "clear the debug overlay's messages"}))
    , _setScale(console.Register(
          "DebugSetScale", this, &SelvicDebugConsoleCommands::DebugSetScale,
          {.description = "set the debug overlay's text scale (above 0)", .argumentNames = {"value"}})) {}

void SelvicDebugConsoleCommands::DebugEnable() {
    SelvicDebug::Enabled(_store, true);
}

void SelvicDebugConsoleCommands::DebugDisable() {
    SelvicDebug::Enabled(_store, false);
}

void SelvicDebugConsoleCommands::DebugClear() {
    SelvicDebug::ClearMessages();
}

void SelvicDebugConsoleCommands::DebugSetScale(float value) {
    // A refused value, such as 0, -1 or NaN, leaves the stored scale as it was and is reported to
    // the caller as an exception.
    if (!SelvicDebug::Scale(_store, value)) {
        throw std::invalid_argument("DebugSetScale: a scale above 0 is needed, not " + std::to_string(value));
    }
}

} // namespace Ostrel
