/*
 * Reads packaged files as text, given a plain path or a file address. ReadText strips the scheme,
 * resolves both the file and the folder, and opens the file only if it lies under the folder.
 */
#include "Engine/Device/PackagedFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::filesystem::path PackagedFiles::BuiltFolder() {
    return OSTREL_PACKAGED_DIR;
}

std::optional<std::string> PackagedFiles::ReadText(std::string_view pathOrAddress) const {
    std::string_view path = pathOrAddress;
    if (const std::size_t scheme = path.find("://"); scheme != std::string_view::npos) {
        if (path.substr(0, scheme) != "file")
            return std::nullopt;
        path.remove_prefix(scheme + 3);
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder_, error);
    if (error)
        return std::nullopt;
    // Paths are compared component by component after ".." and links are resolved, so for a folder
    // /app/data the file /app/data2/x fails although its text starts the same.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end())
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    return text.str();
}

} // namespace engine
