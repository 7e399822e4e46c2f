#pragma once

#include "Engine/Console/ConsoleArgument.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// What running one command line gave.
struct ConsoleResult {
    bool ok = false;
    std::string output; // the text the command returned
    std::string error;  // why the line did not run, or how the command failed
    explicit operator bool() const { return ok; }
};

struct CommandOptions {
    std::string description = {};
    std::vector<std::string> argumentNames = {}; // shown in help; "arg1", "arg2" ... when missing
    // Completions of one argument, by position; an empty slot or a missing
    // one falls back to the argument type's own (enum names, true/false).
    std::vector<std::function<std::vector<std::string>()>> completions = {};
};

struct ConsoleArgumentInfo {
    std::string name;
    std::string type;
};

struct ConsoleCommandInfo {
    std::string name;
    std::string description = {};
    std::vector<ConsoleArgumentInfo> arguments;
    std::string Usage() const; // "SetGameMode mode:int"
};

// Splits a command line into words at blanks; a double-quoted word may hold
// blanks, and inside it \" and \\ stand for " and \. Returns nullopt and sets
// `error` for an unterminated quote.
std::optional<std::vector<std::string>> TokenizeCommandLine(std::string_view line, std::string& error);

// The developer console: a table of named commands built from functions with
// typed arguments. Lines are parsed strictly; a line that names no command,
// has the wrong number of arguments or an argument of the wrong form runs
// nothing and reports why.
class Console {
    struct Command {
        ConsoleCommandInfo info;
        std::function<std::string(const std::vector<std::string>&)> run;
        std::vector<std::function<std::vector<std::string>()>> completions;
        std::size_t registration = 0;
    };
    struct Table {
        std::map<std::string, Command, std::less<>> commands;
        std::size_t nextRegistration = 1;
    };

public:
    // Keeps a command registered; destroying or resetting it removes the
    // command. It may outlive its console.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept { *this = std::move(other); }
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Reset(); }
        void Reset();

    private:
        friend class Console;
        Registration(std::weak_ptr<Table> table, std::string name, std::size_t id)
            : table_(std::move(table))
            , name_(std::move(name))
            , id_(id) {}
        std::weak_ptr<Table> table_;
        std::string name_;
        std::size_t id_ = 0;
    };

    // Registers `function` (a lambda, a function pointer) under `name`. Its
    // parameters are the command's arguments (int, float, bool, std::string,
    // named enumerations, or any type with a ConsoleArgument); it returns
    // nothing or a text. A name registered twice is an error.
    template <typename F>
    [[nodiscard]] Registration Register(std::string name, F function, CommandOptions options = {});

    // Registers a method of `object` (which must outlive the registration).
    template <typename C, typename R, typename... A>
    [[nodiscard]] Registration Register(std::string name, C* object, R (C::*method)(A...),
                                        CommandOptions options = {}) {
        return Register(
            std::move(name),
            [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); },
            std::move(options));
    }

    ConsoleResult Execute(std::string_view line);
    // Runs every non-blank line of `input` in order (the runner feeds its
    // standard input through this); returns one result per command line.
    std::vector<ConsoleResult> ExecuteLines(std::istream& input);

    // Candidates for the last word of `line`: command names while the first
    // word is typed, else the completions of the argument being typed. Sorted,
    // filtered by the typed prefix.
    std::vector<std::string> Complete(std::string_view line) const;

    bool Has(std::string_view name) const { return table_->commands.find(name) != table_->commands.end(); }
    std::vector<ConsoleCommandInfo> Commands() const;
    // One usage line per command, in name order, with its description.
    std::string Help() const;
    std::optional<std::string> Help(std::string_view name) const;

private:
    template <typename F>
    struct Signature : Signature<decltype(&F::operator())> {};
    template <typename R, typename... A>
    struct Signature<R (*)(A...)> {
        using Result = R;
        using Arguments = std::tuple<std::decay_t<A>...>;
    };
    template <typename C, typename R, typename... A>
    struct Signature<R (C::*)(A...)> : Signature<R (*)(A...)> {};
    template <typename C, typename R, typename... A>
    struct Signature<R (C::*)(A...) const> : Signature<R (*)(A...)> {};

    struct ArgumentError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    template <typename Tuple, std::size_t... I>
    static Tuple ParseArguments(const ConsoleCommandInfo& info, const std::vector<std::string>& tokens,
                                std::index_sequence<I...>);
    template <typename T>
    static T ParseOne(const ConsoleCommandInfo& info, std::size_t index, const std::string& token);

    Registration Add(Command command);

    std::shared_ptr<Table> table_ = std::make_shared<Table>();
};

template <typename F>
Console::Registration Console::Register(std::string name, F function, CommandOptions options) {
    using Sig = Signature<std::decay_t<F>>;
    using Arguments = typename Sig::Arguments;
    using Result = typename Sig::Result;
    static_assert(std::is_void_v<Result> || std::is_convertible_v<Result, std::string>,
                  "a console command returns nothing or a text");
    constexpr std::size_t kArgumentCount = std::tuple_size_v<Arguments>;

    Command command;
    command.info.name = std::move(name);
    command.info.description = std::move(options.description);
    std::vector<std::string> types;
    std::vector<std::function<std::vector<std::string>()>> ownCompletions;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (types.push_back(ConsoleArgument<std::tuple_element_t<I, Arguments>>::TypeName()), ...);
        (ownCompletions.push_back(&ConsoleArgument<std::tuple_element_t<I, Arguments>>::Completions), ...);
    }
    (std::make_index_sequence<kArgumentCount>{});
    for (std::size_t i = 0; i < kArgumentCount; ++i) {
        std::string argName =
            i < options.argumentNames.size() ? options.argumentNames[i] : "arg" + std::to_string(i + 1);
        command.info.arguments.push_back({std::move(argName), types[i]});
        bool custom = i < options.completions.size() && options.completions[i];
        command.completions.push_back(custom ? options.completions[i] : ownCompletions[i]);
    }
    ConsoleCommandInfo info = command.info;
    command.run = [function = std::move(function),
                   info](const std::vector<std::string>& tokens) mutable -> std::string {
        Arguments arguments = ParseArguments<Arguments>(info, tokens, std::make_index_sequence<kArgumentCount>{});
        if constexpr (std::is_void_v<Result>) {
            std::apply(function, std::move(arguments));
            return {};
        } else {
            return std::string(std::apply(function, std::move(arguments)));
        }
    };
    return Add(std::move(command));
}

template <typename Tuple, std::size_t... I>
Tuple Console::ParseArguments(const ConsoleCommandInfo& info, const std::vector<std::string>& tokens,
                              std::index_sequence<I...>) {
    return Tuple{ParseOne<std::tuple_element_t<I, Tuple>>(info, I, tokens[I])...};
}

template <typename T>
T Console::ParseOne(const ConsoleCommandInfo& info, std::size_t index, const std::string& token) {
    if (auto value = ConsoleArgument<T>::Parse(token))
        return std::move(*value);
    const auto& argument = info.arguments[index];
    throw ArgumentError(info.name + ": argument " + std::to_string(index + 1) + " '" + argument.name +
                        "' expects " + argument.type + ", got '" + token + "'");
}

} // namespace engine
