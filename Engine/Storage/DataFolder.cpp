/*
 * Chooses the data folder by trying an override, then XDG_DATA_HOME, then HOME, and throws when
 * none is usable; it builds a path but creates nothing on disk.
 */
#include "Engine/Storage/DataFolder.h"

#include "Engine/Storage/StorageErrors.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kApplicationFolder = "ostrel";

// Null covers an unset variable, for which getenv returns null; an empty string fails on its first
// character.
bool IsAbsolute(const char* value) {
    return value != nullptr && value[0] == '/';
}

} // namespace

std::filesystem::path DataFolderFromEnvironment(const char* xdgDataHome, const char* home) {
    // Relative values of XDG_DATA_HOME are invalid by the convention and ignored.
    if (IsAbsolute(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / kApplicationFolder;
    }
    if (IsAbsolute(home)) {
        return std::filesystem::path(home) / ".local" / "share" / kApplicationFolder;
    }
    throw StorageError("no data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path; "
                       "pass --data-dir to choose one");
}

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& overrideFolder) {
    // An override is returned as given, so it may be relative and gets no application subfolder.
    if (overrideFolder.has_value() && !overrideFolder->empty()) {
        return *overrideFolder;
    }
    return DataFolderFromEnvironment(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

} // namespace engine
