#pragma once

#include "Engine/Core/Log.h"

#include <fmt/format.h>

#include <concepts>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Object;
class Runtime;
class Time;
} // namespace engine

namespace Ostrel::Common {

// A value logged by its text form (anything but a text or a scene object).
template <typename T>
concept LoggableObject = !std::is_convertible_v<const T&, std::string_view> &&
                         !std::is_base_of_v<engine::Object, T> && fmt::is_formattable<T>::value;

// The common library's tagged logger. A line is dropped when its tag is
// silenced by the LoggerParameters instance, else formatted with the game
// time and frame number, written to the engine's log at the entry point's
// level and, when file logging is on, kept for the log file until the next
// flush.
//
// Game code calls it through the OSL_LOG... macros below, which compile to
// nothing, arguments included, unless DEBUG_LOG is defined. The context
// object of an entry point is for an editor to point at; it changes nothing.
class OslLogger {
public:
    static constexpr std::string_view kLogSource = "OslLogger";

    // Routes the logger to an engine: its log, its clocks and the
    // persistent-data folder of the log file. The previous route is restored
    // when the returned handle goes; without any route lines go to standard
    // error with time and frame 0.
    class [[nodiscard]] Route {
    public:
        Route(engine::Log& log, const engine::Time& time, std::filesystem::path persistentDataPath);
        Route(engine::Runtime& runtime, std::filesystem::path persistentDataPath);
        ~Route();
        Route(const Route&) = delete;
        Route& operator=(const Route&) = delete;

    private:
        engine::Log* _previousLog;
        const engine::Time* _previousTime;
        std::filesystem::path _previousPath;
    };

    static void Log(std::string_view message);
    static void Log(std::string_view tag, std::string_view message);
    static void Log(std::string_view message, const engine::Object& context);
    static void Log(std::string_view tag, std::string_view message, const engine::Object& context);
    template <LoggableObject T>
    static void Log(const T& obj) {
        Log(std::string_view(), std::string_view(fmt::format("{}", obj)));
    }
    template <LoggableObject T>
    static void Log(std::string_view tag, const T& obj) {
        Log(tag, std::string_view(fmt::format("{}", obj)));
    }
    template <LoggableObject T>
    static void Log(const T& obj, const engine::Object& context) {
        Log(std::string_view(), std::string_view(fmt::format("{}", obj)), context);
    }
    template <LoggableObject T>
    static void Log(std::string_view tag, const T& obj, const engine::Object& context) {
        Log(tag, std::string_view(fmt::format("{}", obj)), context);
    }

    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view message, const engine::Object& context);
    static void LogWarning(std::string_view tag, std::string_view message, const engine::Object& context);

    static void LogError(std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);
    static void LogError(std::string_view message, const engine::Object& context);

    static void LogException(const std::exception& exception);
    static void LogException(std::string_view tag, const std::exception& exception);
    static void LogException(const std::exception& exception, const engine::Object& context);

    // "Exception caught:" and the message, then a line naming the
    // exception's type (C++ keeps no stack trace).
    static std::string FormatException(const std::exception& exception);
    // The line for `tag` and `message` in the LoggerParameters format.
    static std::string Format(std::string_view tag, std::string_view message);
    // Appends the kept lines to `fileName` in the persistent-data folder, each
    // ending with a line break, and empties the buffer; nothing when no line
    // is kept. A name that is empty or holds a path separator, or a route
    // without a persistent-data folder, is refused (logged), and the lines
    // stay kept.
    static void FlushLogs(std::string_view fileName);

    // Lines kept for the log file, oldest first.
    static const std::vector<std::string>& BufferedLines();
    static bool IsValidLogFileName(std::string_view fileName);

private:
    static void DoLog(engine::LogLevel level, std::string_view tag, std::string_view message);
};

} // namespace Ostrel::Common

#if defined(DEBUG_LOG)
#define OSL_LOG(...) ::Ostrel::Common::OslLogger::Log(__VA_ARGS__)
#define OSL_LOG_WARNING(...) ::Ostrel::Common::OslLogger::LogWarning(__VA_ARGS__)
#define OSL_LOG_ERROR(...) ::Ostrel::Common::OslLogger::LogError(__VA_ARGS__)
#define OSL_LOG_EXCEPTION(...) ::Ostrel::Common::OslLogger::LogException(__VA_ARGS__)
#else
#define OSL_LOG(...) static_cast<void>(0)
#define OSL_LOG_WARNING(...) static_cast<void>(0)
#define OSL_LOG_ERROR(...) static_cast<void>(0)
#define OSL_LOG_EXCEPTION(...) static_cast<void>(0)
#endif
