#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// What became of a request to open a link.
enum class UrlOpenResult {
    Opened,   // handed to the system's opener
    Recorded, // kept by a recording opener (headless runs, tests)
    Refused,  // not a link this program opens
    Failed,   // the system's opener could not be started
};

// Opens links in the user's browser. Only web links are opened: "http" or
// "https", a host, and no blanks or control characters. The link reaches the
// opener as one argument of its own, never through a shell, so nothing in it
// is run. The application store's page is the one other link admitted, and
// only through OpenStorePage.
class UrlOpener {
public:
    static constexpr std::string_view kLogSource = "UrlOpener";
    static constexpr std::string_view kStorePagePrefix = "market://details?id=";

    explicit UrlOpener(Log& log)
        : log_(log) {}
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    UrlOpenResult Open(std::string_view url);
    // The store page of the application with that id; the id is
    // percent-encoded, so it cannot add to or change the link.
    UrlOpenResult OpenStorePage(std::string_view applicationId);

    // Why `url` is not a web link this opener opens, or empty when it is.
    static std::string WebLinkProblem(std::string_view url);
    // Every byte but letters, digits and "-._~" as %XX.
    static std::string PercentEncode(std::string_view text);

protected:
    // Hands a checked link to the platform.
    virtual UrlOpenResult Launch(const std::string& url) = 0;
    Log& log() { return log_; }

private:
    Log& log_;
};

// Keeps the links it is asked to open; opens nothing.
class RecordingUrlOpener final : public UrlOpener {
public:
    using UrlOpener::UrlOpener;
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    UrlOpenResult Launch(const std::string& url) override;

private:
    std::vector<std::string> opened_;
};

// Starts the desktop's opener program ("xdg-open" by default, found on the
// PATH) with the link as its only argument, and does not wait for it.
class SystemUrlOpener final : public UrlOpener {
public:
    explicit SystemUrlOpener(Log& log, std::string program = "xdg-open")
        : UrlOpener(log)
        , program_(std::move(program)) {}

protected:
    UrlOpenResult Launch(const std::string& url) override;

private:
    std::string program_;
};

} // namespace engine
