/*
 * Turns the text of an input script into a list of timed steps. ParseInputScript hands each line
 * to one Reader, which finds the command's row in kCommands, reads the arguments that row asks for
 * into numbers_ and text_, and calls the row's builder. Builders add a step at the cursor, the
 * time reached so far, and then move the cursor past it, so the steps come out in time order and
 * pointer steps do not overlap. A bad line throws, so no half-read script is returned.
 */
#include "App/InputScript.h"

#include "Sources/Features/GameState/GameStateNames.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace ostrel_app {
namespace {

// What a command takes after its name.
enum class Arg { Seconds, Coordinate, State, Text };

struct Command;
class Reader;
using Build = void (*)(Reader& reader, const Command& command);

// One row per command: adding one (a UI click, a screenshot) is one row and
// its builder.
struct Command {
    std::string_view name; // one or two words ("expect state")
    // Read in this order. Text takes the whole remainder of the line, so it has to come last;
    // State and Text fill the same field, so a row can use only one of them.
    std::initializer_list<Arg> args;
    std::string_view usage;
    Build build;
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// This also removes the carriage return of a Windows line end, which isspace counts as space. The
// casts are needed because isspace is undefined for a negative char.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Tries the values 0 to 15 and skips those without a name, so the word "unknown" is refused. A
// state numbered 16 or more needs a higher limit both here and in GameStateNames.
bool IsGameStateName(std::string_view name) {
    for (int value = 0; value < 16; ++value) {
        const std::string_view known = Ostrel::ToString(static_cast<Ostrel::GameState>(value));
        if (known != "unknown" && known == name)
            return true;
    }
    return false;
}

std::string GameStateNames() {
    std::string names;
    for (int value = 0; value < 16; ++value) {
        const std::string_view known = Ostrel::ToString(static_cast<Ostrel::GameState>(value));
        if (known != "unknown")
            names += (names.empty() ? "" : ", ") + std::string(known);
    }
    return names;
}

class Reader {
public:
    Reader(const std::string& file, InputScript& script)
        : file_(file)
        , script_(script) {}

    void Line(int number, std::string_view text);

    // For the builders.
    [[noreturn]] void Fail(const std::string& problem) const { throw ScriptError(file_, line_, problem); }
    double number(std::size_t i) const { return numbers_.at(i); }
    const std::string& text() const { return text_; }
    double& cursor() { return cursor_; }
    // Copies every number of the line, a trailing duration included, which is why hold and swipe
    // shorten the list afterwards. The returned reference holds only until the next AddStep, as
    // the vector may move its elements.
    ScriptStep& AddStep(ScriptStep::Kind kind, double duration = 0.0) {
        ScriptStep& step = script_.steps.emplace_back();
        step.kind = kind;
        step.line = line_;
        step.time = cursor_;
        step.duration = duration;
        for (double value : numbers_)
            step.numbers.push_back(static_cast<float>(value));
        step.text = text_;
        return step;
    }

private:
    void ReadArguments(const Command& command, std::string_view rest);
    std::string_view NextWord(std::string_view& rest) const;
    double ReadNumber(std::string_view word, Arg kind, const Command& command) const;
    std::string ReadText(std::string_view rest, const Command& command) const;

    const std::string& file_;
    InputScript& script_;
    int line_ = 0;
    double cursor_ = 0.0;
    std::vector<double> numbers_;
    std::string text_;
};

void BuildWait(Reader& reader, const Command&) {
    reader.cursor() += reader.number(0);
}

void BuildAt(Reader& reader, const Command&) {
    const double time = reader.number(0);
    // After a "tap" at 0 the cursor stands at 0.1, so "at 0.05" fails while "at 0.1" and "at 2"
    // are accepted.
    if (time < reader.cursor())
        reader.Fail("expected a time of " + std::to_string(reader.cursor()) +
                    " s or later (the lines before reach that far), found " + std::to_string(time));
    reader.cursor() = time;
}

void BuildTap(Reader& reader, const Command&) {
    reader.AddStep(ScriptStep::Kind::Tap, kTapSeconds);
    reader.cursor() += kTapSeconds;
}

void BuildHold(Reader& reader, const Command&) {
    const double seconds = reader.number(2);
    // For "hold 100 200 1.5" the numbers are 100, 200 and 1.5; the resize leaves the two
    // coordinates, with 1.5 kept as the duration. From a cursor of 2 the next step then starts at
    // 3.5.
    reader.AddStep(ScriptStep::Kind::Hold, seconds).numbers.resize(2);
    reader.cursor() += seconds;
}

void BuildSwipe(Reader& reader, const Command&) {
    const double seconds = reader.number(4);
    reader.AddStep(ScriptStep::Kind::Swipe, seconds).numbers.resize(4);
    reader.cursor() += seconds;
}

void BuildTapObject(Reader& reader, const Command&) {
    reader.AddStep(ScriptStep::Kind::TapObject, kTapSeconds);
    reader.cursor() += kTapSeconds;
}

void BuildClick(Reader& reader, const Command&) {
    reader.AddStep(ScriptStep::Kind::Click, kTapSeconds);
    reader.cursor() += kTapSeconds;
}

// Takes no script time: the cursor stays, so the next step may fall due at the same moment. The
// same holds for the expect commands and quit.
void BuildConsole(Reader& reader, const Command&) {
    reader.AddStep(ScriptStep::Kind::Console);
}

void BuildExpectState(Reader& reader, const Command&) {
    reader.AddStep(ScriptStep::Kind::ExpectState);
}

void BuildExpectLog(Reader& reader, const Command&) {
    reader.AddStep(ScriptStep::Kind::ExpectLog);
}

void BuildQuit(Reader& reader, const Command&) {
    reader.AddStep(ScriptStep::Kind::Quit);
}

constexpr Arg kS = Arg::Seconds;
constexpr Arg kC = Arg::Coordinate;

const Command kCommands[] = {
    {"wait", {kS}, "wait SECONDS", &BuildWait},
    {"at", {kS}, "at SECONDS", &BuildAt},
    {"tap", {kC, kC}, "tap X Y", &BuildTap},
    {"hold", {kC, kC, kS}, "hold X Y SECONDS", &BuildHold},
    {"swipe", {kC, kC, kC, kC, kS}, "swipe X1 Y1 X2 Y2 SECONDS", &BuildSwipe},
    {"tap-object", {Arg::Text}, "tap-object NAME", &BuildTapObject},
    {"click", {Arg::Text}, "click PATH", &BuildClick},
    {"console", {Arg::Text}, "console \"Command args\"", &BuildConsole},
    {"expect state", {Arg::State}, "expect state NAME", &BuildExpectState},
    {"expect log", {Arg::Text}, "expect log TEXT", &BuildExpectLog},
    {"quit", {}, "quit", &BuildQuit},
};

std::string CommandNames() {
    std::string names;
    for (const Command& command : kCommands)
        names += (names.empty() ? "" : ", ") + std::string(command.name);
    return names;
}

std::string_view Reader::NextWord(std::string_view& rest) const {
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end])))
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

double Reader::ReadNumber(std::string_view word, Arg kind, const Command& command) const {
    const char* what = kind == Arg::Seconds ? "a number of seconds of 0 or more" : "a pixel coordinate";
    if (word.empty())
        Fail(std::string("expected ") + what + " (" + std::string(command.usage) +
             "), found the end of the line");
    // strtod needs a terminating null, which a string_view into the line does not have.
    const std::string copy(word);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Each test stops a different input: errno catches "1e999", the end pointer catches "abc" and
    // "12px", and isfinite catches "inf" and "nan", which strtod accepts. Negative values are
    // refused for seconds only.
    if (errno != 0 || end == copy.c_str() || *end != '\0' || !std::isfinite(value) ||
        (kind == Arg::Seconds && value < 0.0))
        Fail(std::string("expected ") + what + " (" + std::string(command.usage) + "), found " +
             Quoted(word));
    return value;
}

std::string Reader::ReadText(std::string_view rest, const Command& command) const {
    rest = Trim(rest);
    if (rest.empty())
        Fail("expected " + std::string(command.usage) + ", found nothing after '" +
             std::string(command.name) + "'");
    if (rest.front() != '"')
        return std::string(rest);
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        // A backslash makes the next character literal, whatever it is: \" gives a quote and \n
        // gives just the letter n. Unquoted text skips this loop and keeps its backslashes.
        if (c == '\\' && i + 1 < rest.size()) {
            text += rest[++i];
        } else if (c == '"') {
            if (!Trim(rest.substr(i + 1)).empty())
                Fail("expected the end of the line after the closing quote, found " +
                     Quoted(Trim(rest.substr(i + 1))));
            if (text.empty())
                Fail("expected " + std::string(command.usage) + ", found an empty text");
            return text;
        } else {
            text += c;
        }
    }
    Fail("expected a closing '\"' for the text of " + Quoted(command.name));
}

void Reader::ReadArguments(const Command& command, std::string_view rest) {
    // AddStep copies both fields into every step, so values left from the line before would end up
    // in this one.
    numbers_.clear();
    text_.clear();
    for (Arg arg : command.args) {
        switch (arg) {
        case Arg::Seconds:
        case Arg::Coordinate:
            numbers_.push_back(ReadNumber(NextWord(rest), arg, command));
            break;
        case Arg::State: {
            const std::string_view name = NextWord(rest);
            if (!IsGameStateName(name))
                Fail("expected a game state (" + GameStateNames() + "), found " +
                     (name.empty() ? std::string("the end of the line") : Quoted(name)));
            text_ = std::string(name);
            break;
        }
        case Arg::Text:
            text_ = ReadText(rest, command);
            rest = {};
            break;
        }
    }
    if (!Trim(rest).empty())
        Fail("expected the end of the line after '" + std::string(command.usage) + "', found " +
             Quoted(Trim(rest)));
}

void Reader::Line(int number, std::string_view text) {
    line_ = number;
    text = Trim(text);
    // A # starts a comment only at the head of a line; after a command it is read as part of the
    // arguments, so "quit # done" is refused.
    if (text.empty() || text.front() == '#')
        return;
    std::string_view rest = text;
    const std::string_view first = NextWord(rest);
    std::string_view afterSecond = rest;
    const std::string_view second = NextWord(afterSecond);
    // Joining with a single space lets "expect   state" match its row however the words are
    // spaced. For "tap 10 20" the pair is "tap 10", which matches no row, so "tap" matches alone
    // and its arguments are read from rest, which still holds the 10.
    const std::string twoWords = std::string(first) + " " + std::string(second);
    for (const Command& command : kCommands) {
        if (command.name == twoWords) {
            ReadArguments(command, afterSecond);
            command.build(*this, command);
            return;
        }
        if (command.name == first) {
            ReadArguments(command, rest);
            command.build(*this, command);
            return;
        }
    }
    if (first == "expect")
        Fail("expected 'expect state NAME' or 'expect log TEXT', found " + Quoted(text));
    Fail("expected a command (" + CommandNames() + "), found " + Quoted(first));
}

} // namespace

InputScript ParseInputScript(std::string_view text, const std::string& file) {
    InputScript script;
    script.file = file;
    Reader reader(file, script);
    int number = 0;
    std::size_t start = 0;
    // The limit is inclusive so that start may equal the size, as it does after a final newline or
    // for empty text; that gives one blank line, which Line ignores.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        ++number;
        reader.Line(number,
                    text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return script;
}

InputScript LoadInputScript(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(path.string(), 0, "expected a readable script file, the file cannot be opened");
    // The error_code form does not throw; when the size cannot be told, the limit is not applied
    // and the file is read as it is.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size > kMaxInputScriptBytes)
        throw ScriptError(path.string(), 0,
                          "expected a script of at most " + std::to_string(kMaxInputScriptBytes) +
                              " bytes, found " + std::to_string(size) + " bytes");
    std::ostringstream content;
    content << in.rdbuf();
    return ParseInputScript(content.str(), path.string());
}

} // namespace ostrel_app
