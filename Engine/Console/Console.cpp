/*
 * Runs and completes text commands held in a table shared by the console and, weakly, by its
 * registrations. Add stores a command and returns the Registration whose reset or destruction
 * removes it. Execute splits a line into words, finds the command by the first one, checks the
 * argument count and calls its run function, turning standard exceptions into error text. Complete
 * uses the same splitting to decide which word is being typed.
 */
#include "Engine/Console/Console.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace engine {

namespace {

bool IsBlank(char c) {
    // The cast matters because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string CountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

} // namespace

std::string ConsoleCommandInfo::Usage() const {
    std::string usage = name;
    for (const auto& argument : arguments)
        usage += " " + argument.name + ":" + argument.type;
    return usage;
}

std::optional<std::vector<std::string>> TokenizeCommandLine(std::string_view line, std::string& error) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        std::string token;
        // A quote opens a quoted word only at the start of a word; in a"b it is an ordinary
        // character. The closing quote ends the word even without a blank after it, so "a"b gives
        // two words, and "" gives an empty one.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays as it is, so \n inside quotes
                // remains two characters.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                token += c;
            }
            if (!closed) {
                error = "Unterminated quote in: " + std::string(line);
                return std::nullopt;
            }
        } else {
            while (i < line.size() && !IsBlank(line[i]))
                token += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

Console::Registration& Console::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The command held so far is unregistered before the other one is taken over. The
        // moved-from registration is left with no table, so its destructor removes nothing.
        Reset();
        table_ = std::move(other.table_);
        name_ = std::move(other.name_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Console::Registration::Reset() {
    // Locking fails once the console is gone, and then there is nothing left to remove. While it
    // succeeds, it keeps the table alive through the erase.
    if (auto table = table_.lock()) {
        auto it = table->commands.find(name_);
        // The id must match as well as the name, so a command that another registration put under
        // this name stays.
        if (it != table->commands.end() && it->second.registration == id_)
            table->commands.erase(it);
    }
    table_.reset();
    id_ = 0;
}

Console::Registration Console::Add(Command command) {
    if (command.info.name.empty() || std::any_of(command.info.name.begin(), command.info.name.end(), IsBlank))
        throw std::invalid_argument("Console command name must be one word: '" + command.info.name + "'");
    if (Has(command.info.name))
        throw std::invalid_argument("Console command '" + command.info.name + "' is already registered");
    // Ids count up from 1, which leaves 0 to mean a registration that holds nothing.
    std::size_t id = table_->nextRegistration++;
    command.registration = id;
    // The name is copied out first because the command that holds it is moved into the table.
    std::string name = command.info.name;
    table_->commands.emplace(name, std::move(command));
    return Registration(table_, std::move(name), id);
}

ConsoleResult Console::Execute(std::string_view line) {
    ConsoleResult result;
    auto tokens = TokenizeCommandLine(line, result.error);
    if (!tokens)
        return result;
    if (tokens->empty()) {
        result.error = "Empty command line";
        return result;
    }
    auto it = table_->commands.find((*tokens)[0]);
    if (it == table_->commands.end()) {
        result.error = "Unknown command '" + (*tokens)[0] + "'";
        return result;
    }
    // Copy: the command may unregister itself (or others) while it runs.
    Command command = it->second;
    std::vector<std::string> arguments(tokens->begin() + 1, tokens->end());
    // ParseArguments indexes the words by parameter position without a range check, so the count
    // must match before run is called.
    if (arguments.size() != command.info.arguments.size()) {
        result.error = command.info.name + " takes " + CountText(command.info.arguments.size()) + ", got " +
                       std::to_string(arguments.size()) + " (usage: " + command.info.Usage() + ")";
        return result;
    }
    try {
        // All arguments are parsed before the function is called, so one bad argument means that
        // it does not run at all.
        result.output = command.run(arguments);
        result.ok = true;
    } catch (const ArgumentError& error) {
        result.error = error.what();
    } catch (const std::exception& error) {
        result.error = command.info.name + " failed: " + error.what();
    }
    return result;
}

std::vector<ConsoleResult> Console::ExecuteLines(std::istream& input) {
    std::vector<ConsoleResult> results;
    std::string line;
    while (std::getline(input, line)) {
        if (std::all_of(line.begin(), line.end(), IsBlank))
            continue;
        // A failed line does not stop the ones after it. Blank lines add no result, so a result's
        // index is not its line number.
        results.push_back(Execute(line));
    }
    return results;
}

std::vector<std::string> Console::Complete(std::string_view line) const {
    std::string error;
    auto tokens = TokenizeCommandLine(line, error);
    // A line with an open quote cannot be split, so it gets no candidates.
    if (!tokens)
        return {};
    // After a trailing blank a new word begins with an empty prefix, which matches everything.
    // "SetGameMode " has one word and asks for word 1, the first argument; "SetGa" is still word 0
    // with the prefix "SetGa".
    bool newWord = line.empty() || IsBlank(line.back());
    std::string prefix = newWord || tokens->empty() ? std::string() : tokens->back();
    std::size_t wordIndex = newWord ? tokens->size() : tokens->size() - 1;

    std::vector<std::string> candidates;
    if (wordIndex == 0) {
        for (const auto& [name, command] : table_->commands)
            candidates.push_back(name);
    } else {
        auto it = table_->commands.find((*tokens)[0]);
        if (it == table_->commands.end())
            return {};
        std::size_t argument = wordIndex - 1;
        // Words beyond the command's last argument have no completions.
        if (argument >= it->second.completions.size())
            return {};
        // The candidates are asked for at each call, so they can follow the state of the game.
        candidates = it->second.completions[argument]();
    }
    std::vector<std::string> matching;
    for (auto& candidate : candidates)
        if (candidate.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(std::move(candidate));
    // Sorting comes first because std::unique drops only duplicates that stand next to each other.
    std::sort(matching.begin(), matching.end());
    matching.erase(std::unique(matching.begin(), matching.end()), matching.end());
    return matching;
}

std::vector<ConsoleCommandInfo> Console::Commands() const {
    std::vector<ConsoleCommandInfo> infos;
    for (const auto& [name, command] : table_->commands)
        infos.push_back(command.info);
    return infos;
}

std::string Console::Help() const {
    std::string text;
    for (const auto& [name, command] : table_->commands)
        text += *Help(name) + "\n";
    return text;
}

std::optional<std::string> Console::Help(std::string_view name) const {
    auto it = table_->commands.find(name);
    if (it == table_->commands.end())
        return std::nullopt;
    const ConsoleCommandInfo& info = it->second.info;
    return info.description.empty() ? info.Usage() : info.Usage() + " - " + info.description;
}

} // namespace engine
