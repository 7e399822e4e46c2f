#pragma once

#include "Engine/Analytics/AnalyticsSdk.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class Log;

// Appends one JSON object per call to "analytics.jsonl" in a folder:
//
//   {"call":"GameStarted","arguments":{"levelName":"Level: 3"},"properties":null}
//
// Property values carry their type: {"type":"int64","value":1}; a nested
// dictionary is {"type":"dictionary","value":{...}}. Each line is flushed as
// it is written. A line that would take the file past `maxBytes` first moves
// the file to "analytics.jsonl.1" (replacing the older one), so at most two
// files exist. A failing write is logged and the call is dropped: analytics
// never stop the game.
class JsonLinesAnalyticsSdk final : public AnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedFileName = "analytics.jsonl.1";
    static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{1024} * 1024;

    JsonLinesAnalyticsSdk(std::filesystem::path folder, Log& log, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~JsonLinesAnalyticsSdk() override;
    JsonLinesAnalyticsSdk(const JsonLinesAnalyticsSdk&) = delete;
    JsonLinesAnalyticsSdk& operator=(const JsonLinesAnalyticsSdk&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // The JSON text of one call, as it is written (without the line break).
    static std::string ToJsonLine(const AnalyticsSdkCall& call);

protected:
    void Submit(AnalyticsSdkCall call) override;

private:
    bool Open();
    void Close();
    void ReportFailure(const std::string& what);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Log& log_;
    std::uintmax_t maxBytes_;
    std::FILE* stream_ = nullptr;
    std::uintmax_t size_ = 0;
    bool failureReported_ = false;
};

} // namespace engine
