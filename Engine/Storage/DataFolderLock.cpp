/*
 * Takes a non-blocking exclusive flock on a file in the folder and keeps the descriptor open,
 * since closing it releases the lock. The holder writes its process id there after locking, and a
 * refused opener reads it back through ReadOwner for its error.
 */
#include "Engine/Storage/Internal/DataFolderLock.h"

#include "Engine/Storage/StorageErrors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

// The owner writes its process id into the lock file so a refused opener can name it.
std::string ReadOwner(int fd) {
    char buffer[32] = {};
    // There is nothing to read while the owner has locked a new file but not yet written its id.
    const ssize_t count = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (count <= 0) {
        return "unknown";
    }
    std::string owner(buffer, static_cast<std::size_t>(count));
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) {
        owner.pop_back();
    }
    return owner.empty() ? "unknown" : owner;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and with it the
    // lock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw StorageIoError("opening lock file '" + file.string() + "' failed: " + std::strerror(errno));
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because the read and close below can change errno; the close is done here
        // because a throwing constructor never runs the destructor.
        const int error = errno;
        const std::string owner = ReadOwner(fd_);
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK) {
            throw StorageInUseError("data folder '" + folder.string() +
                                    "' is already in use by another running game (process " + owner +
                                    "); refusing to open it so that neither overwrites the other's saves");
        }
        throw StorageIoError("locking '" + file.string() + "' failed: " + std::strerror(error));
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first drops the tail of a longer old id: writing 42 over 12345 would otherwise
    // leave "45" on a second line.
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
        // The id is only used in messages; the lock itself is held.
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace engine
