#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"
#include "_OstrelCommon/Scripts/Managers/Manager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Common {

// The settings of OslLogger, one per game (a Manager): tags to silence,
// whether lines are also kept for a log file, the line format and the period
// and file of the flush. Without an instance every tag is logged in the
// default format and no file is written.
class LoggerParameters final : public engine::Cloneable<LoggerParameters, Manager<LoggerParameters>> {
public:
    static constexpr std::string_view kLogSource = "LoggerParameters";
    // {0} game time, {1} the tag in brackets (or nothing), {2} the message, {3} the frame.
    // The constant and the fields keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr const char* DEFAULT_LOG_FORMAT = "[{3}]{0:000.00}: {1}{2}";

    std::vector<std::string> _tagFilter;
    bool _logToFile = false;
    std::string _logFormat = DEFAULT_LOG_FORMAT;
    float _flushInterval = 1.0f;
    std::string _logFileName;
    // NOLINTEND(readability-identifier-naming)

    static void DescribeFields(engine::FieldTable<LoggerParameters>& fields);

    // False exactly when an instance's filter lists the tag.
    static bool IsTagEnabled(std::string_view tag);
    // An instance wants a log file and names a usable one.
    static bool IsFileLoggingEnabled();
    static const std::string& LogFormat();

    // Every `_flushInterval` seconds of scaled game time, the kept lines go to
    // `_logFileName`; ends when the component is disabled.
    engine::Task<> FlushRoutine();

    // Flushes what is kept, then forgets the instance.
    void OnApplicationQuit() override;

protected:
    // Starts the flush routine when file logging is on; a missing or unusable
    // file name turns it off with a warning.
    void Initialize() override;

private:
    bool _fileNameUsable = false;
};

} // namespace Ostrel::Common
