/*
 * Replaces a file through a temporary, and renames an unreadable file to a free name. Both rely on
 * a rename followed, when asked, by a directory sync, and do their file work through the given
 * StorageFileSystem.
 */
#include "Engine/Storage/DurableFile.h"

#include "Engine/Storage/StorageFileSystem.h"

#include <exception>
#include <string>

namespace engine {

void WriteFileDurably(StorageFileSystem& fileSystem, const std::filesystem::path& target,
                      std::string_view bytes, const DurableWriteOptions& options) {
    std::filesystem::path temporary = options.temporaryFile;
    if (temporary.empty()) {
        temporary = target;
        temporary += ".tmp";
    }
    try {
        fileSystem.WriteFile(temporary, bytes, options.syncToDisk);
        // An exception from this hook skips the rename, so the target is not replaced.
        if (options.beforeReplace) {
            options.beforeReplace();
        }
        fileSystem.Rename(temporary, target);
        if (options.syncToDisk) {
            fileSystem.SyncDirectory(target.parent_path());
        }
    } catch (const std::exception&) {
        // The inner handler swallows only the removal's failure, so the throw below passes on the
        // original one.
        try {
            fileSystem.Remove(temporary);
        } catch (const std::exception&) {
            // A leftover temporary is overwritten by the next write.
        }
        throw;
    }
}

std::filesystem::path SetAsideFile(StorageFileSystem& fileSystem, const std::filesystem::path& file,
                                   const std::filesystem::path& intoFolder, bool syncToDisk) {
    fileSystem.CreateDirectories(intoFolder);
    std::filesystem::path target;
    for (int attempt = 1;; ++attempt) {
        // With "-1" taken the loop settles on "-2", so files set aside earlier are kept.
        target = intoFolder / file.filename();
        target += ".unreadable-" + std::to_string(attempt);
        if (!fileSystem.Exists(target)) {
            break;
        }
    }
    fileSystem.Rename(file, target);
    if (syncToDisk) {
        fileSystem.SyncDirectory(intoFolder);
        // A move between folders changes both directories, so each needs its own sync.
        if (intoFolder != file.parent_path()) {
            fileSystem.SyncDirectory(file.parent_path());
        }
    }
    return target;
}

} // namespace engine
