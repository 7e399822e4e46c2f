/*
 * Holds the logger's settings and drives the periodic writing of kept lines to the log file. The
 * static queries read the current instance and answer with defaults when there is none. Initialize
 * checks the file name and starts FlushRoutine, and OnApplicationQuit writes what the last
 * interval left over.
 */
#include "_OstrelCommon/Scripts/Logger/LoggerParameters.h"

#include "Engine/Core/Runtime.h"
#include "_OstrelCommon/Scripts/Logger/OslLogger.h"

#include <algorithm>

namespace Ostrel::Common {

void LoggerParameters::DescribeFields(engine::FieldTable<LoggerParameters>& fields) {
    fields.Add("_tagFilter", &LoggerParameters::_tagFilter, "tags whose messages are dropped");
    fields.Add("_logToFile", &LoggerParameters::_logToFile, "also keep the lines for the log file");
    fields.Add("_logFormat", &LoggerParameters::_logFormat, "composite format of a line");
    fields.Add("_flushInterval", &LoggerParameters::_flushInterval, "seconds between two flushes");
    fields.Add("_logFileName", &LoggerParameters::_logFileName, "file name in the persistent-data folder");
}

bool LoggerParameters::IsTagEnabled(std::string_view tag) {
    const LoggerParameters* instance = Instance();
    if (instance == nullptr)
        return true;
    const auto& filter = instance->_tagFilter;
    return std::find(filter.begin(), filter.end(), tag) == filter.end();
}

bool LoggerParameters::IsFileLoggingEnabled() {
    const LoggerParameters* instance = Instance();
    return instance != nullptr && instance->_logToFile && instance->_fileNameUsable;
}

const std::string& LoggerParameters::LogFormat() {
    static const std::string kDefault = DEFAULT_LOG_FORMAT;
    const LoggerParameters* instance = Instance();
    return instance != nullptr ? instance->_logFormat : kDefault;
}

void LoggerParameters::Initialize() {
    // Checked even with file logging off, because IsFileLoggingEnabled relies on the result
    // whenever _logToFile is set.
    _fileNameUsable = OslLogger::IsValidLogFileName(_logFileName);
    if (!_logToFile)
        return;
    if (!_fileNameUsable) {
        runtime().log().Warning(
            kLogSource, "file logging is off: \"{}\" is not a file name for the persistent-data folder",
            _logFileName);
        return;
    }
    StartRoutine(FlushRoutine());
}

engine::Task<> LoggerParameters::FlushRoutine() {
    while (enabled()) {
        // The wait comes first, so the earliest lines stay in memory for one full interval.
        co_await runtime().WaitForSeconds(_flushInterval);
        OslLogger::FlushLogs(_logFileName);
    }
}

void LoggerParameters::OnApplicationQuit() {
    // This must precede the base call, which forgets the instance: without one,
    // IsFileLoggingEnabled is false. Comparing with this keeps a component that is not the
    // instance from flushing.
    if (Instance() == this && IsFileLoggingEnabled())
        OslLogger::FlushLogs(_logFileName);
    Manager::OnApplicationQuit();
}

} // namespace Ostrel::Common
