/*
 * Keeps files as map entries from path string to content. Paths are compared as text, so "a/b" and
 * "a/./b" are two different files. Reading an absent file gives an empty optional, while linking
 * or renaming one throws StorageIoError.
 */
#include "Engine/Storage/MemoryStorageFileSystem.h"

#include "Engine/Storage/StorageErrors.h"

namespace engine {

std::optional<std::string> MemoryStorageFileSystem::ReadFile(const std::filesystem::path& file) {
    const auto found = files_.find(file.string());
    return found != files_.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

void MemoryStorageFileSystem::HardLink(const std::filesystem::path& target,
                                       const std::filesystem::path& link) {
    const auto found = files_.find(target.string());
    if (found == files_.end()) {
        throw StorageIoError("linking '" + link.string() + "' failed: no file '" + target.string() + "'");
    }
    // Copies the content where a real hard link would share it, so a later write to one name does
    // not show under the other.
    files_[link.string()] = found->second;
}

void MemoryStorageFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto found = files_.find(from.string());
    if (found == files_.end()) {
        throw StorageIoError("renaming '" + from.string() + "' failed: no such file");
    }
    // Replaces a file already at `to`, as a POSIX rename does.
    files_[to.string()] = std::move(found->second);
    files_.erase(from.string());
}

std::vector<std::filesystem::path> MemoryStorageFileSystem::ListFiles(const std::filesystem::path& folder) {
    // Files of one folder share the folder's prefix, so the map's order is their name order.
    std::vector<std::filesystem::path> files;
    for (const auto& [name, bytes] : files_) {
        std::filesystem::path file(name);
        // Only direct children match: for "d", "d/x" is listed and "d/sub/y" is not.
        if (file.parent_path() == folder) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

} // namespace engine
