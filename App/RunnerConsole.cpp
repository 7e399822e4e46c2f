/*
 * Adds a "help" word on top of the engine's console, both for running a line and for completing
 * one. The two entry points tokenize the line and put its first word to the same test, so a
 * registered command named "help" takes the word over in both. Lines that are not help go to the
 * console unchanged.
 */
#include "App/RunnerConsole.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace ostrel_app {
namespace {

bool IsHelpWord(const engine::Console& console, const std::string& word) {
    return word == kHelpWord && !console.Has(word);
}

} // namespace

RunnerConsoleAnswer RunRunnerConsoleLine(engine::Console& console, std::string_view line) {
    std::string error;
    const std::optional<std::vector<std::string>> tokens = engine::TokenizeCommandLine(line, error);
    // A line that fails to tokenize also goes to Execute, and the local error text is dropped.
    if (!tokens || tokens->empty() || !IsHelpWord(console, tokens->front()))
        return {console.Execute(line), false};

    RunnerConsoleAnswer answer;
    answer.isHelp = true;
    if (tokens->size() == 1) {
        answer.result.ok = true;
        answer.result.output = console.Help();
    } else if (tokens->size() == 2) {
        const std::string& name = (*tokens)[1];
        if (const std::optional<std::string> help = console.Help(name)) {
            answer.result.ok = true;
            answer.result.output = *help + "\n";
        } else {
            answer.result.error = "Unknown command '" + name + "'";
        }
    } else {
        answer.result.error = "help takes at most one command name (usage: help [command])";
    }
    return answer;
}

std::vector<std::string> CompleteRunnerConsoleLine(const engine::Console& console, std::string_view line) {
    std::string error;
    const std::optional<std::vector<std::string>> tokens = engine::TokenizeCommandLine(line, error);
    if (!tokens)
        return {};
    const bool newWord = line.empty() || std::isspace(static_cast<unsigned char>(line.back())) != 0;
    // Index of the word being completed: "he" gives 0, "help " gives 1. An empty line counts as a
    // new word, so the subtraction is not reached for it.
    const std::size_t wordIndex = newWord ? tokens->size() : tokens->size() - 1;

    if (wordIndex >= 1 && IsHelpWord(console, tokens->front())) {
        if (wordIndex > 1)
            return {};
        return console.Complete(newWord ? std::string() : (*tokens)[1]);
    }
    std::vector<std::string> candidates = console.Complete(line);
    const std::string prefix = newWord || tokens->empty() ? std::string() : tokens->back();
    if (wordIndex == 0 && !console.Has(kHelpWord) && kHelpWord.substr(0, prefix.size()) == prefix) {
        const std::string help(kHelpWord);
        // The binary search needs the console's candidates in ascending order; "help" then lands
        // in its sorted place.
        candidates.insert(std::lower_bound(candidates.begin(), candidates.end(), help), help);
    }
    return candidates;
}

} // namespace ostrel_app
