#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel_app {

// One line of an input script, with the time it starts at (seconds of run
// time since the first frame) and what it needs.
struct ScriptStep {
    enum class Kind { Tap, Hold, Swipe, TapObject, Click, Console, ExpectState, ExpectLog, Quit };

    Kind kind = Kind::Quit;
    int line = 0;
    double time = 0.0;
    double duration = 0.0;      // how long the pointer stays down (tap, hold, swipe)
    std::vector<float> numbers; // pixel coordinates: x y, or x1 y1 x2 y2 for a swipe
    std::string text;           // object name or path, console line, state name or log text
};

struct InputScript {
    std::string file;
    std::vector<ScriptStep> steps;
};

// A script that cannot run: names the file, the line and what was expected.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& problem)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + problem) {}
};

// The time a tap keeps its pointer down.
inline constexpr double kTapSeconds = 0.1;

// Reads a script (format in the README, "Input scripts"). Every line is
// checked before anything runs; the first bad one throws ScriptError.
InputScript ParseInputScript(std::string_view text, const std::string& file);
// Scripts are hand-written: a longer file is refused before it is read.
inline constexpr std::uintmax_t kMaxInputScriptBytes = std::uintmax_t{4} * 1024 * 1024;
// Reads the file; a file that cannot be read, or is longer than
// kMaxInputScriptBytes, throws ScriptError at line 0.
InputScript LoadInputScript(const std::filesystem::path& path);

} // namespace ostrel_app
