/*
 * Turns the argument list into RunnerOptions in one pass from left to right, and holds the usage
 * text. Options that take a value fetch it through a shared lambda that also advances the loop
 * index. The first bad argument ends the parse with a message in error and no options at all.
 * Repeated --console and --complete arguments pile up in order, while a repeated single-value
 * option such as --seed keeps its last value. Rules that tie two options together wait until the
 * loop is over, so the order of the arguments does not affect them.
 */
#include "App/RunnerOptions.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ostrel_app {
namespace {

// Accepts the text only if strtod consumes all of it: "1e3" gives 1000, while "5s" stops at the s
// and is refused. The isfinite test is needed because strtod also reads "inf" and "nan" as
// numbers. The value is written even when the result is false, so callers must look at the result
// first.
bool ParseNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would read as a failure.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end != nullptr && *end == '\0' && std::isfinite(value) && value >= 0.0;
}

// "WxH" with both at least 1 and at most 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    constexpr int kLargest = 16384;
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so each end pointer is compared
    // with where its number should finish. "540x960" splits at index 3 into 540 and 960;
    // "540x960x" is refused because the second number stops before the end. An empty side gives an
    // error code, and a negative one parses but falls to the lower bound. Width may already be
    // overwritten when the height turns out bad.
    const auto first = std::from_chars(begin, begin + cross, width);
    const auto second = std::from_chars(begin + cross + 1, end, height);
    return cross > 0 && first.ec == std::errc() && first.ptr == begin + cross && second.ec == std::errc() &&
           second.ptr == end && width >= 1 && height >= 1 && width <= kLargest && height <= kLargest;
}

} // namespace

std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& arguments,
                                                std::string& error) {
    RunnerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Returns the next argument and moves i past it, so the loop does not read the value as an
        // option. The value is taken as it stands, even if it starts with dashes. Null means the
        // list ended, with error already set; an empty string is a real value, and each option
        // decides for itself whether to allow it.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs " + what;
                return nullptr;
            }
            return &arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--fast") {
            options.fast = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--check-content") {
            options.checkContent = true;
        } else if (argument == "--seconds") {
            const std::string* text = value("a number of seconds of run time");
            double seconds = 0.0;
            if (text == nullptr)
                return std::nullopt;
            if (!ParseNumber(*text, seconds)) {
                error = "--seconds needs a number of seconds of 0 or more, found '" + *text + "'";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (argument == "--frames") {
            const std::string* text = value("a number of frames");
            double frames = 0.0;
            if (text == nullptr)
                return std::nullopt;
            // Parsing as a double lets "1e3" mean 1000 frames, and the floor test refuses 2.5. The
            // upper bound keeps the cast below within range even where long has 32 bits.
            if (!ParseNumber(*text, frames) || frames != std::floor(frames) || frames > 1e9) {
                error = "--frames needs a whole number of frames, found '" + *text + "'";
                return std::nullopt;
            }
            options.frames = static_cast<long>(frames);
        } else if (argument == "--console") {
            const std::string* text = value("a command line, such as \"SetGameMode 1\"");
            if (text == nullptr)
                return std::nullopt;
            options.commands.push_back(*text);
        } else if (argument == "--complete") {
            const std::string* text =
                value("a partial command line, such as \"Set\" (\"\" for every command)");
            if (text == nullptr)
                return std::nullopt;
            // An empty text is kept as an entry of its own, since it asks for the completions of
            // an empty line.
            options.completions.push_back(*text);
        } else if (argument == "--content") {
            const std::string* text = value("a folder");
            if (text == nullptr)
                return std::nullopt;
            // An empty value is accepted and amounts to leaving the option out, because an empty
            // contentRoot selects the built-in folder. The same holds for the installer below.
            options.contentRoot = *text;
        } else if (argument == "--installer") {
            const std::string* text =
                value("an installer asset id, such as \"Installers/DummyLevelsInstaller\"");
            if (text == nullptr)
                return std::nullopt;
            options.projectInstaller = *text;
        } else if (argument == "--seed") {
            const std::string* text = value("a whole number");
            if (text == nullptr)
                return std::nullopt;
            std::uint64_t seed = 0;
            // Parsed straight into 64 bits, because a detour through ParseNumber's double would
            // round seeds above 2^53. For an unsigned target from_chars takes no minus sign, and
            // 18446744073709551616, one past the largest value, is reported as out of range. The
            // pointer test refuses trailing text such as "12a".
            const auto parsed = std::from_chars(text->data(), text->data() + text->size(), seed);
            if (text->empty() || parsed.ec != std::errc() || parsed.ptr != text->data() + text->size()) {
                error = "--seed needs a whole number of 0 or more, found '" + *text + "'";
                return std::nullopt;
            }
            // The optional keeps a seed of 0 apart from no seed, which means entropy.
            options.seed = seed;
        } else if (argument == "--data-dir") {
            const std::string* text = value("a folder");
            if (text == nullptr)
                return std::nullopt;
            // An empty dataDir means the platform's own folder, so letting an empty argument
            // through would quietly use that folder instead of the one the caller meant to name.
            if (text->empty()) {
                error = "--data-dir needs a folder, found an empty one";
                return std::nullopt;
            }
            options.dataDir = *text;
        } else if (argument == "--script") {
            const std::string* text = value("an input script file");
            if (text == nullptr)
                return std::nullopt;
            if (text->empty()) {
                error = "--script needs a file, found an empty name";
                return std::nullopt;
            }
            options.script = *text;
        } else if (argument == "--device") {
            const std::string* text = value("a device profile file");
            if (text == nullptr)
                return std::nullopt;
            if (text->empty()) {
                error = "--device needs a file, found an empty name";
                return std::nullopt;
            }
            options.device = *text;
        } else if (argument == "--digest") {
            options.digest = true;
        } else if (argument == "--window") {
            const std::string* text = value("a size, such as 540x960");
            if (text == nullptr)
                return std::nullopt;
            // Writes directly into the options. A failed parse can leave one of the two sizes
            // changed, which does no harm because the whole object is dropped on return.
            if (!ParseWindowSize(*text, options.windowWidth, options.windowHeight)) {
                error = "--window needs a size WIDTHxHEIGHT of 1 to 16384 each, found '" + *text + "'";
                return std::nullopt;
            }
        } else if (argument == "--screenshot") {
            const std::string* text = value("a PNG file");
            if (text == nullptr)
                return std::nullopt;
            if (text->empty()) {
                error = "--screenshot needs a file, found an empty name";
                return std::nullopt;
            }
            options.screenshot = *text;
        } else {
            error = "unknown argument '" + argument + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that "--headless --screenshot a.png" and the reverse order get the
    // same answer.
    if (!options.screenshot.empty() && options.headless) {
        error = "--screenshot needs the window; leave out --headless";
        return std::nullopt;
    }
    // Only --frames will do, since the picture is of a numbered frame; a --seconds bound does not
    // name one.
    if (!options.screenshot.empty() && !options.frames) {
        error = "--screenshot needs --frames N: the frame to write";
        return std::nullopt;
    }
    return options;
}

// The adjacent literals join into one string, so each line needs its own newline. Nothing ties
// this text to the parser: a new option has to be added in both places, and the 540x960 default is
// repeated from the member initializers of RunnerOptions.
std::string RunnerUsage() {
    return "usage: ostrel [--headless] [--seconds N | --frames N] [--fast] [--console \"Command args\"]... "
           "[--complete PREFIX]... [--content DIR] [--installer ID] [--data-dir DIR]\n"
           "             [--script FILE] [--seed N] [--device FILE] [--digest] [--window WxH] [--screenshot "
           "FILE]\n"
           "             [--check-content]\n"
           "  --headless          run without a window on the stepped clock\n"
           "  --seconds N         stop after N seconds of run time (game time while the clock runs)\n"
           "  --frames N          stop after N frames\n"
           "  --fast              step as fast as the machine allows instead of in real time\n"
           "  --console LINE      run a developer command once start-up is done (repeatable);\n"
           "                      \"help\" lists the commands, \"help Command\" shows one\n"
           "  --complete PREFIX   once start-up is done, print the completions of a partial\n"
           "                      command line, one a line, and stop (repeatable; \"\" lists\n"
           "                      every command, \"SetGameMode \" the values of its argument)\n"
           "  --content DIR       the content folder (default: the one built in)\n"
           "  --check-content     load every asset, template and scene of the content folder, print\n"
           "                      each problem (file, JSON pointer, what is wrong) and stop; exit code 1\n"
           "                      when there is one\n"
           "  --installer ID      the project installer asset of the content folder, which names the\n"
           "                      run's configurations (default: Installers/PreBootInstaller)\n"
           "  --data-dir DIR      the folder of settings and progress (default: $XDG_DATA_HOME/ostrel,\n"
           "                      else ~/.local/share/ostrel); one running game per folder\n"
           "  --script FILE       play an input script (format in the README); a failed expectation\n"
           "                      ends the run with exit code 1\n"
           "  --seed N            seed every random generator: the engine's, the cohort draw and\n"
           "                      the session ids (default: from entropy)\n"
           "  --device FILE       the device profile the run reports (default: the content's\n"
           "                      Devices/Headless); one that does not read is an error, and the\n"
           "                      default device is used\n"
           "  --digest            print a hash of every component of every context at the end\n"
           "  --window WxH        the window's size (default: 540x960)\n"
           "  --screenshot FILE   write frame N of --frames N as a PNG and stop (needs the window)\n";
}

} // namespace ostrel_app
