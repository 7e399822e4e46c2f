#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

// One written line: its level, the source that wrote it (a module, a class, an
// object name) and the text.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string source;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// Writes "[level] source: message" lines to standard error.
class ConsoleLogSink final : public LogSink {
public:
    void Write(const LogRecord& record) override;
};

// Keeps every record in memory; tests read what was logged.
class RecordingLogSink final : public LogSink {
public:
    void Write(const LogRecord& record) override { records_.push_back(record); }

    const std::vector<LogRecord>& records() const { return records_; }
    void Clear() { records_.clear(); }
    std::size_t Count(LogLevel level) const;
    // True when some record at `level` or above has `text` in its message.
    bool Contains(std::string_view text, LogLevel atLeast = LogLevel::Debug) const;
    // True when some record came from `source` and has `text` in its message.
    bool ContainsFrom(std::string_view source, std::string_view text) const;

private:
    std::vector<LogRecord> records_;
};

// A log with a minimum level that fans records out to its sinks. Each engine
// instance owns one; modules without an engine take a Log& from their owner.
class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);
    void ClearSinks() { sinks_.clear(); }

    void SetMinimumLevel(LogLevel level) { minimumLevel_ = level; }
    LogLevel minimumLevel() const { return minimumLevel_; }
    bool IsEnabled(LogLevel level) const { return level >= minimumLevel_ && !sinks_.empty(); }

    void Write(LogLevel level, std::string_view source, std::string_view message);

    template <typename... Args>
    void Debug(std::string_view source, fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Debug, source, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void Info(std::string_view source, fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Info, source, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void Warning(std::string_view source, fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, source, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void Error(std::string_view source, fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, source, format, std::forward<Args>(args)...);
    }

private:
    template <typename... Args>
    void Format(LogLevel level, std::string_view source, fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled(level))
            Write(level, source, fmt::format(format, std::forward<Args>(args)...));
    }

    std::vector<std::shared_ptr<LogSink>> sinks_;
    LogLevel minimumLevel_ = LogLevel::Debug;
};

} // namespace engine
