/*
 * Checks links and hands the accepted ones to a subclass's Launch. Open runs WebLinkProblem first
 * and refuses with a warning when it returns a reason; OpenStorePage skips that check and instead
 * percent-encodes the id behind a fixed prefix. The recording subclass logs and keeps the link,
 * while the system one starts an opener program through a child process and reports whether it
 * started.
 */
#include "Engine/Device/UrlOpener.h"

#include "Engine/Core/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kMaxLinkLength = 2048;

// Only the text is lowered, and only A to Z, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (a != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string UrlOpener::WebLinkProblem(std::string_view url) {
    if (url.size() > kMaxLinkLength) {
        return "longer than " + std::to_string(kMaxLinkLength) + " characters";
    }
    for (const char ch : url) {
        // Where char is signed, a byte such as 0xC3 would be negative and count as a control
        // character; unsigned, it passes.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte <= 0x20 || byte == 0x7F) {
            return "it holds a blank or a control character";
        }
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return "only http and https links are opened";
    }
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    if (authority.empty() || authority.front() == '@' || authority.front() == ':') {
        return "it names no host";
    }
    return {};
}

std::string UrlOpener::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += ch;
        } else {
            encoded += '%';
            // The high four bits come first: '&' is 0x26, so "a&b" becomes "a%26b".
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

UrlOpenResult UrlOpener::Open(std::string_view url) {
    if (const std::string problem = WebLinkProblem(url); !problem.empty()) {
        // The link may be of any length here, so the log gets at most its first 200 characters.
        log_.Warning(kLogSource, "not opening \"{}\": {}", url.substr(0, 200), problem);
        return UrlOpenResult::Refused;
    }
    return Launch(std::string(url));
}

UrlOpenResult UrlOpener::OpenStorePage(std::string_view applicationId) {
    if (applicationId.empty()) {
        log_.Warning(kLogSource, "not opening the store page: no application id");
        return UrlOpenResult::Refused;
    }
    return Launch(std::string(kStorePagePrefix) + PercentEncode(applicationId));
}

UrlOpenResult RecordingUrlOpener::Launch(const std::string& url) {
    log().Info(kLogSource, "would open {}", url);
    opened_.push_back(url);
    return UrlOpenResult::Recorded;
}

UrlOpenResult SystemUrlOpener::Launch(const std::string& url) {
    // The opener is started from a short-lived child, so it is never left
    // behind unwaited for while the game runs on.
    const pid_t child = ::fork();
    if (child < 0) {
        log().Error(kLogSource, "cannot open {}: {}", url, std::strerror(errno));
        return UrlOpenResult::Failed;
    }
    if (child == 0) {
        // The argument array takes non-const pointers, so the child works on its own writable
        // copies.
        std::string program = program_;
        std::string argument = url;
        char* arguments[] = {program.data(), argument.data(), nullptr};
        pid_t opener = 0;
        // posix_spawnp returns an error number, 0 on success, and the child passes that outcome on
        // as its exit status. It leaves through _exit so that the game's exit handlers and
        // buffered output are not run a second time in the copy.
        const int spawned = ::posix_spawnp(&opener, program.c_str(), nullptr, nullptr, arguments, environ);
        ::_exit(spawned == 0 ? 0 : 127);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated; the child exits right after the spawn,
    // which keeps the wait short.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The status tells only whether the program started. What the opener does with the link
    // afterwards is not seen here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        log().Error(kLogSource, "cannot open {}: '{}' could not be started", url, program_);
        return UrlOpenResult::Failed;
    }
    log().Info(kLogSource, "opened {}", url);
    return UrlOpenResult::Opened;
}

} // namespace engine
