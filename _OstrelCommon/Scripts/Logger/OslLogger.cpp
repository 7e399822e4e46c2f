/*
 * Turns log calls into formatted lines, sends them to the engine log and, when file logging is on,
 * keeps them for a file. Every public log call ends in DoLog, which applies the tag filter,
 * formats the line, writes it to the log of the current route and buffers it. FlushLogs later
 * appends the buffered lines to the file. The route and the buffer are static state shared by all
 * calls without a lock, so callers have to stay on one thread.
 */
#include "_OstrelCommon/Scripts/Logger/OslLogger.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Locale/CompositeFormat.h"
#include "_OstrelCommon/Scripts/Logger/LoggerParameters.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <memory>

namespace Ostrel::Common {
namespace {

// The pointers are borrowed: the log and the time must outlive the route that set them. Null means
// no route is active.
struct RouteState {
    engine::Log* log = nullptr;
    const engine::Time* time = nullptr;
    std::filesystem::path persistentDataPath;
};

RouteState& CurrentRoute() {
    static RouteState route;
    return route;
}

engine::Log& FallbackLog() {
    static engine::Log log;
    // The initializer of a static runs once, so the console sink is added on the first call and
    // not again on later ones, which would print each line several times.
    static const bool ready = [] {
        log.AddSink(std::make_shared<engine::ConsoleLogSink>());
        return true;
    }();
    static_cast<void>(ready);
    return log;
}

std::vector<std::string>& Buffer() {
    static std::vector<std::string> buffer;
    return buffer;
}

// The prefixes are all six characters wide, so the lines in the file stay aligned.
std::string_view FilePrefix(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Warning:
        return "Warn :";
    case engine::LogLevel::Error:
        return "Error:";
    default:
        return "Log  :";
    }
}

} // namespace

// The previous route is saved in the initializers, before the body replaces it. Routes can
// therefore be nested.
OslLogger::Route::Route(engine::Log& log, const engine::Time& time, std::filesystem::path persistentDataPath)
    : _previousLog(CurrentRoute().log)
    , _previousTime(CurrentRoute().time)
    , _previousPath(CurrentRoute().persistentDataPath) {
    CurrentRoute() = {&log, &time, std::move(persistentDataPath)};
}

OslLogger::Route::Route(engine::Runtime& runtime, std::filesystem::path persistentDataPath)
    : Route(runtime.log(), runtime.time(), std::move(persistentDataPath)) {}

// Puts back what was current at construction, so nested routes must end in reverse order;
// otherwise an older route would be reinstated while a newer one is still meant to be active.
OslLogger::Route::~Route() {
    CurrentRoute() = {_previousLog, _previousTime, std::move(_previousPath)};
}

void OslLogger::Log(std::string_view message) {
    DoLog(engine::LogLevel::Info, {}, message);
}
void OslLogger::Log(std::string_view tag, std::string_view message) {
    DoLog(engine::LogLevel::Info, tag, message);
}
// The object overloads ignore the object: the line is the same as without it.
void OslLogger::Log(std::string_view message, const engine::Object&) {
    DoLog(engine::LogLevel::Info, {}, message);
}
void OslLogger::Log(std::string_view tag, std::string_view message, const engine::Object&) {
    DoLog(engine::LogLevel::Info, tag, message);
}

void OslLogger::LogWarning(std::string_view message) {
    DoLog(engine::LogLevel::Warning, {}, message);
}
void OslLogger::LogWarning(std::string_view tag, std::string_view message) {
    DoLog(engine::LogLevel::Warning, tag, message);
}
void OslLogger::LogWarning(std::string_view message, const engine::Object&) {
    DoLog(engine::LogLevel::Warning, {}, message);
}
void OslLogger::LogWarning(std::string_view tag, std::string_view message, const engine::Object&) {
    DoLog(engine::LogLevel::Warning, tag, message);
}

void OslLogger::LogError(std::string_view message) {
    DoLog(engine::LogLevel::Error, {}, message);
}
void OslLogger::LogError(std::string_view tag, std::string_view message) {
    DoLog(engine::LogLevel::Error, tag, message);
}
void OslLogger::LogError(std::string_view message, const engine::Object&) {
    DoLog(engine::LogLevel::Error, {}, message);
}

void OslLogger::LogException(const std::exception& exception) {
    DoLog(engine::LogLevel::Error, {}, FormatException(exception));
}
void OslLogger::LogException(std::string_view tag, const std::exception& exception) {
    DoLog(engine::LogLevel::Error, tag, FormatException(exception));
}
void OslLogger::LogException(const std::exception& exception, const engine::Object&) {
    DoLog(engine::LogLevel::Error, {}, FormatException(exception));
}

std::string OslLogger::FormatException(const std::exception& exception) {
    int status = 0;
    // typeid of a reference to a polymorphic class gives the thrown type, not std::exception. The
    // demangled name is allocated with malloc, so it is copied into a string and then released
    // with free, which also accepts the null of a failed call.
    char* demangled = abi::__cxa_demangle(typeid(exception).name(), nullptr, nullptr, &status);
    const std::string type = status == 0 && demangled != nullptr ? demangled : typeid(exception).name();
    std::free(demangled);
    return "Exception caught:" + std::string(exception.what()) + "\n" + type;
}

// With the default format, time 7.5, frame 120, tag UI and message ready give "[120]007.50:
// [UI]ready"; without a tag the brackets vanish too. Time and frame are 0 while no route is set.
std::string OslLogger::Format(std::string_view tag, std::string_view message) {
    const RouteState& route = CurrentRoute();
    const double time = route.time != nullptr ? route.time->time() : 0.0;
    const int frame = route.time != nullptr ? route.time->frameCount() : 0;
    std::string tagPart;
    if (!tag.empty()) {
        tagPart.reserve(tag.size() + 2);
        tagPart.append("[").append(tag).append("]");
    }
    // The order is fixed by the placeholders: {0} time, {1} tag, {2} message, {3} frame. Changing
    // it would break formats already saved in the settings.
    const engine::FormatArgument arguments[] = {time, std::move(tagPart), message, frame};
    const std::string& format = LoggerParameters::LogFormat();
    try {
        return engine::FormatComposite(format, arguments);
    } catch (const engine::FormatError&) {
        // A broken format in the settings must not cost the line.
        return engine::FormatComposite(LoggerParameters::DEFAULT_LOG_FORMAT, arguments);
    }
}

void OslLogger::DoLog(engine::LogLevel level, std::string_view tag, std::string_view message) {
    // Filtering comes first, so a silenced message is neither formatted nor kept for the file.
    if (!LoggerParameters::IsTagEnabled(tag))
        return;
    const std::string line = Format(tag, message);
    engine::Log* log = CurrentRoute().log;
    (log != nullptr ? *log : FallbackLog()).Write(level, kLogSource, line);
    if (LoggerParameters::IsFileLoggingEnabled()) {
        std::string buffered(FilePrefix(level));
        buffered += line;
        Buffer().push_back(std::move(buffered));
    }
}

// Keeps the file directly inside the data folder: game.log passes, while logs/game.log and .. do
// not.
bool OslLogger::IsValidLogFileName(std::string_view fileName) {
    return !fileName.empty() && fileName.find_first_of("/\\") == std::string_view::npos && fileName != "." &&
           fileName != "..";
}

// Lines leave the buffer only after a successful write, so every early return keeps them for the
// next flush. Problems are reported straight to the engine log and not through DoLog, which would
// add the report to the very buffer being flushed.
void OslLogger::FlushLogs(std::string_view fileName) {
    std::vector<std::string>& buffer = Buffer();
    if (buffer.empty())
        return;
    engine::Log& log = CurrentRoute().log != nullptr ? *CurrentRoute().log : FallbackLog();
    if (!IsValidLogFileName(fileName)) {
        log.Warning(kLogSource, "the log file name \"{}\" is not a plain file name; the lines stay kept",
                    fileName);
        return;
    }
    if (CurrentRoute().persistentDataPath.empty()) {
        // A host without a data folder keeps nothing on disk, not even in the working folder.
        log.Warning(kLogSource, "there is no persistent-data folder; the lines stay kept");
        return;
    }
    const std::filesystem::path path = CurrentRoute().persistentDataPath / fileName;
    std::string text;
    for (const std::string& line : buffer)
        text.append(line).push_back('\n');
    // Append mode keeps what earlier flushes wrote, and binary mode keeps each line end a single
    // byte on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << text;
    // Flushing before the check brings out errors still hidden by the stream's own buffering; a
    // file that failed to open is caught by the same check.
    file.flush();
    if (!file) {
        log.Error(kLogSource, "the log file {} could not be written; the lines stay kept", path.string());
        return;
    }
    buffer.clear();
}

// This is the live buffer, not a copy: later log calls add to it and a successful flush empties
// it.
const std::vector<std::string>& OslLogger::BufferedLines() {
    return Buffer();
}

} // namespace Ostrel::Common
