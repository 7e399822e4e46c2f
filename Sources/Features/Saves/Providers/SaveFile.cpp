#include "Sources/Features/Saves/Providers/SaveFile.h"

#include <optional>

namespace Ostrel {
namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

struct NameMatch {
    std::string user;
    std::string saveName;
    bool isBackup = false;
    std::string backupTimestamp;
};

// The pattern matched at `start`: "save_", one or more characters other than
// "_", "_", one or more digits or hyphens, optionally "_b" and one or more
// digits, then ".dat". Each run is as long as it can be; no shorter run
// could be followed by what comes next, so no other split can match.
std::optional<NameMatch> MatchAt(std::string_view name, std::size_t start) {
    constexpr std::string_view kPrefix = "save_";
    constexpr std::string_view kExtension = ".dat";
    if (name.substr(start, kPrefix.size()) != kPrefix) {
        return std::nullopt;
    }
    std::size_t at = start + kPrefix.size();
    const std::size_t userStart = at;
    while (at < name.size() && name[at] != '_') {
        ++at;
    }
    if (at == userStart || at == name.size()) {
        return std::nullopt;
    }
    NameMatch match;
    match.user = std::string(name.substr(userStart, at - userStart));
    ++at; // the "_"
    const std::size_t saveStart = at;
    while (at < name.size() && (IsDigit(name[at]) || name[at] == '-')) {
        ++at;
    }
    if (at == saveStart) {
        return std::nullopt;
    }
    match.saveName = std::string(name.substr(saveStart, at - saveStart));
    if (name.substr(at, 2) == "_b") {
        std::size_t digits = at + 2;
        while (digits < name.size() && IsDigit(name[digits])) {
            ++digits;
        }
        if (digits > at + 2 && name.substr(digits, kExtension.size()) == kExtension) {
            match.isBackup = true;
            match.backupTimestamp = std::string(name.substr(at + 2, digits - at - 2));
            return match;
        }
    }
    if (name.substr(at, kExtension.size()) == kExtension) {
        return match;
    }
    return std::nullopt;
}

} // namespace

SaveFile::SaveFile(std::filesystem::path filePath)
    : FilePath(std::move(filePath))
    , FileName(FilePath.filename().string()) {
    for (std::size_t start = FileName.find("save_"); start != std::string::npos;
         start = FileName.find("save_", start + 1)) {
        if (auto match = MatchAt(FileName, start)) {
            IsValid = true;
            UserId = std::move(match->user);
            SaveName = std::move(match->saveName);
            IsBackup = match->isBackup;
            BackupTimestamp = std::move(match->backupTimestamp);
            return;
        }
    }
}

std::string SaveFile::FileNameFor(std::string_view user, std::string_view saveName) {
    return "save_" + std::string(user) + "_" + std::string(saveName) + ".dat";
}

} // namespace Ostrel
