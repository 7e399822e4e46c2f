/*
 * Turns each accepted line into one record that owns its text and passes it to the attached sinks
 * in the order they were added. A sink can print the record or keep it in memory, where tests can
 * search it by level, source and text.
 */
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "unknown";
}

void ConsoleLogSink::Write(const LogRecord& record) {
    const auto level = LogLevelName(record.level);
    // The views need not end in a null character, so each is printed with an explicit length;
    // "%.*s" takes that length as an int, hence the casts.
    std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(level.size()), level.data(),
                 static_cast<int>(record.source.size()), record.source.data(),
                 static_cast<int>(record.message.size()), record.message.data());
}

std::size_t RecordingLogSink::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [level](const LogRecord& r) { return r.level == level; }));
}

bool RecordingLogSink::Contains(std::string_view text, LogLevel atLeast) const {
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level >= atLeast && r.message.find(text) != std::string::npos;
    });
}

bool RecordingLogSink::ContainsFrom(std::string_view source, std::string_view text) const {
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.source == source && r.message.find(text) != std::string::npos;
    });
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    if (sink)
        sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    // Erases every entry equal to the pointer, so a sink added twice is gone after one call.
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Log::Write(LogLevel level, std::string_view source, std::string_view message) {
    // Format checks this before formatting, but direct callers of Write arrive here unfiltered.
    if (!IsEnabled(level))
        return;
    const LogRecord record{level, std::string(source), std::string(message)};
    // A sink may add or remove sinks while writing; walk a copy.
    const auto sinks = sinks_;
    // The copied shared pointers also keep a sink alive if it removes itself during its own Write.
    for (const auto& sink : sinks)
        sink->Write(record);
}

} // namespace engine
