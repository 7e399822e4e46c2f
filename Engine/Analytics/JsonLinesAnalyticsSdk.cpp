/*
 * Writes analytics calls to a file as lines of JSON and rotates the file when it would grow past
 * its limit. Submit builds the line first, opens the stream if none is open, rotates if needed,
 * then writes and flushes. The open stream, the tracked size and the failure flag carry over
 * between calls. Two families of converters build the JSON: a plain one for arguments and a typed
 * one for properties.
 */
#include "Engine/Analytics/JsonLinesAnalyticsSdk.h"

#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kLogSource = "Analytics";

// Declared ahead because values and dictionaries convert each other recursively.
nlohmann::ordered_json PlainJson(const AnalyticsValue& value);

nlohmann::ordered_json PlainObject(const AnalyticsDictionary& dictionary) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : dictionary)
        object[key] = PlainJson(value);
    return object;
}

nlohmann::ordered_json PlainJson(const AnalyticsValue& value) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(bool v) const { return v; }
        nlohmann::ordered_json operator()(std::int32_t v) const { return v; }
        nlohmann::ordered_json operator()(std::int64_t v) const { return v; }
        // JSON numbers are stored as double, so 0.1f is written as 0.10000000149011612; in
        // properties the type tag still says "float".
        nlohmann::ordered_json operator()(float v) const { return static_cast<double>(v); }
        nlohmann::ordered_json operator()(double v) const { return v; }
        nlohmann::ordered_json operator()(const std::string& v) const { return v; }
        nlohmann::ordered_json operator()(const AnalyticsValue::Dictionary& v) const {
            return v ? PlainObject(*v) : nlohmann::ordered_json::object();
        }
    };
    return std::visit(Visitor{}, value.value());
}

nlohmann::ordered_json TypedObject(const AnalyticsDictionary& dictionary);

nlohmann::ordered_json Typed(const AnalyticsValue& value) {
    // Indexed by the variant's alternative, so the order must match AnalyticsValue::Variant: an
    // int64 has index 3 and gives "int64".
    static constexpr const char* kTypes[] = {"null",  "bool",   "int32",  "int64",
                                             "float", "double", "string", "dictionary"};
    nlohmann::ordered_json typed = nlohmann::ordered_json::object();
    typed["type"] = kTypes[value.value().index()];
    // Nested entries go through TypedObject to keep their own type tags, which PlainJson would
    // drop.
    if (const AnalyticsDictionary* nested = value.AsDictionary())
        typed["value"] = TypedObject(*nested);
    else
        typed["value"] = PlainJson(value);
    return typed;
}

nlohmann::ordered_json TypedObject(const AnalyticsDictionary& dictionary) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : dictionary)
        object[key] = Typed(value);
    return object;
}

} // namespace

// The path is moved into folder_ first and file_ is built from the member, so folder_ must stay
// declared before file_. Nothing on disk is touched until the first Submit.
JsonLinesAnalyticsSdk::JsonLinesAnalyticsSdk(std::filesystem::path folder, Log& log, std::uintmax_t maxBytes)
    : folder_(std::move(folder))
    , file_(folder_ / kFileName)
    , log_(log)
    , maxBytes_(maxBytes) {}

JsonLinesAnalyticsSdk::~JsonLinesAnalyticsSdk() {
    Close();
}

std::string JsonLinesAnalyticsSdk::ToJsonLine(const AnalyticsSdkCall& call) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["call"] = call.call;
    line["arguments"] = PlainObject(call.arguments);
    line["properties"] = call.properties ? TypedObject(*call.properties) : nlohmann::ordered_json(nullptr);
    // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped.
    // Invalid UTF-8 is replaced instead of making dump throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JsonLinesAnalyticsSdk::Open() {
    if (stream_ != nullptr)
        return true;
    std::error_code error;
    // The result is not checked here: if the folder is unusable, the fopen below fails and reports
    // it.
    std::filesystem::create_directories(folder_, error);
    stream_ = std::fopen(file_.c_str(), "ab");
    if (stream_ == nullptr) {
        ReportFailure("cannot open " + file_.string() + ": " + std::strerror(errno));
        return false;
    }
    // Appending continues a file from an earlier run, so its existing bytes must count towards the
    // limit.
    const auto size = std::filesystem::file_size(file_, error);
    size_ = error ? 0 : size;
    return true;
}

void JsonLinesAnalyticsSdk::Close() {
    if (stream_ != nullptr)
        std::fclose(stream_);
    stream_ = nullptr;
}

void JsonLinesAnalyticsSdk::Submit(AnalyticsSdkCall call) {
    const std::string line = ToJsonLine(call) + "\n";
    if (!Open())
        return;
    // With a limit of 100, a 20-byte line fits after 80 bytes but rotates after 81. An empty file
    // is not rotated, so a line longer than the limit is still written.
    if (size_ > 0 && size_ + line.size() > maxBytes_) {
        // Closed before the rename, because a stream left open could go on writing to the renamed
        // file and Open would not start a new one.
        Close();
        std::error_code error;
        std::filesystem::rename(file_, folder_ / kRotatedFileName, error);
        if (error)
            ReportFailure("cannot rotate " + file_.string() + ": " + error.message());
        if (!Open())
            return;
    }
    if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size() || std::fflush(stream_) != 0) {
        ReportFailure("cannot write " + file_.string() + ": " + std::strerror(errno));
        // Closing makes the next Submit reopen the file and read its real size, as part of the
        // line may have been written.
        Close();
        return;
    }
    size_ += line.size();
    // A successful write ends the run of failures, so the next failure is logged again.
    failureReported_ = false;
}

void JsonLinesAnalyticsSdk::ReportFailure(const std::string& what) {
    // One message per run of failures, not one per dropped call.
    if (!failureReported_)
        log_.Error(kLogSource, "{}; analytics calls are dropped", what);
    failureReported_ = true;
}

} // namespace engine
