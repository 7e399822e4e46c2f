#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The read-only files shipped with the application, in one folder.
class PackagedFiles {
public:
    explicit PackagedFiles(std::filesystem::path folder)
        : folder_(std::move(folder)) {}

    // The folder this build ships its files in.
    static std::filesystem::path BuiltFolder();

    const std::filesystem::path& folder() const { return folder_; }
    // The path of a packaged file, as the platform names it.
    std::string PathOf(std::string_view fileName) const { return (folder_ / fileName).string(); }

    // The whole text of a packaged file, by path or by "file://" address;
    // nothing when it is missing, unreadable, or named by another kind of
    // address. Only files inside the folder are read.
    std::optional<std::string> ReadText(std::string_view pathOrAddress) const;

private:
    std::filesystem::path folder_;
};

} // namespace engine
