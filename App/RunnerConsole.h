#pragma once

#include "Engine/Console/Console.h"

#include <string>
#include <string_view>
#include <vector>

namespace ostrel_app {

// The word that asks the runner for the console's help, unless a command of
// that name is registered.
inline constexpr std::string_view kHelpWord = "help";

// What one --console line gave, and whether it was a request for help, whose
// text is meant for the reader rather than the log.
struct RunnerConsoleAnswer {
    engine::ConsoleResult result;
    bool isHelp = false;
};

// Runs one line on the console. "help" lists every command with its usage,
// "help Name" shows one; any other line is the console's own.
RunnerConsoleAnswer RunRunnerConsoleLine(engine::Console& console, std::string_view line);

// The candidates for the last word of a partial line: the console's own, with
// "help" among the command names and command names after "help ".
std::vector<std::string> CompleteRunnerConsoleLine(const engine::Console& console, std::string_view line);

} // namespace ostrel_app
