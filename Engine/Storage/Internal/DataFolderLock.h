#pragma once

#include <filesystem>

namespace engine {

// Exclusive ownership of a data folder, held for the lifetime of the object
// through an advisory lock on a file in the folder. The operating system
// drops the lock when the owning process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "device-store.lock";

    // Throws StorageInUseError when another owner holds the folder and
    // StorageIoError when the lock file cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int fd_ = -1;
};

} // namespace engine
