#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrel_app {

// What the command line asked the runner to do.
struct RunnerOptions {
    bool headless = false;
    std::optional<double> seconds; // a bound in game time
    std::optional<long> frames;
    bool fast = false;                 // step as fast as possible instead of in real time
    std::vector<std::string> commands; // developer console lines, run once start-up is done
    // Partial console lines whose completions are printed once the commands have
    // run; the run then stops.
    std::vector<std::string> completions;
    std::string contentRoot; // empty: the content folder built in
    // The project installer asset, which names the configurations of the run
    // (another set of levels, say); empty: the content's own.
    std::string projectInstaller;
    std::string dataDir;               // empty: the user-data folder of the platform
    std::string script;                // an input script to play; empty: none
    std::optional<std::uint64_t> seed; // seeds the engine's and the services' generators; entropy when empty
    std::string device;                // a device profile file; empty: the content's headless profile
    bool digest = false;               // print a hash of every component at the end
    int windowWidth = 540;             // the window's size, in window coordinates
    int windowHeight = 960;
    std::string screenshot; // write the last frame drawn as a PNG here; empty: none
    bool help = false;
    bool checkContent = false; // check the content folder, report its problems and stop
};

// Parses the arguments after the program name; returns the options or sets
// `error` to a one-line message.
std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& arguments,
                                                std::string& error);

// The usage text printed by --help and after an argument error.
std::string RunnerUsage();

} // namespace ostrel_app
