#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

class StorageFileSystem;

struct DurableWriteOptions {
    // Where the new content is written before it replaces the target; a file
    // of the target's folder, or of a subfolder of it (same file system, so
    // the rename is atomic). Empty: the target's name with ".tmp" beside it.
    std::filesystem::path temporaryFile = {};
    // Flush the content and the folder to the device before returning.
    bool syncToDisk = true;
    // Runs once the new content is complete on disk, just before it replaces
    // the target (the device store keeps its backup here).
    std::function<void()> beforeReplace = {};
};

// Replaces the whole content of `target` so that a crash at any point leaves
// either the old or the new content: the bytes go to the temporary file,
// which is flushed, renamed over the target, and the folder flushed. On a
// failure the temporary is removed, the target is left as it was, and the
// StorageIoError is rethrown.
void WriteFileDurably(StorageFileSystem& fileSystem, const std::filesystem::path& target,
                      std::string_view bytes, const DurableWriteOptions& options = {});

// Moves a file that cannot be read out of the way, so that nothing writes
// over it: into `intoFolder` (created when missing) under its own name
// followed by ".unreadable-N", the first N that is free. Returns the new path;
// throws StorageIoError when the move fails (the file is then where it was).
std::filesystem::path SetAsideFile(StorageFileSystem& fileSystem, const std::filesystem::path& file,
                                   const std::filesystem::path& intoFolder, bool syncToDisk);

} // namespace engine
