/*
 * Carries out the store's file operations with POSIX calls and reports failures as StorageIoError
 * with the path and the system's reason. Descriptors sit in a scope guard, so a throw halfway
 * through a read or write still closes them. To replace a file durably, the calls go in order:
 * WriteFile with syncToDisk under another name, Rename over the old file, then SyncDirectory on
 * the folder.
 */
#include "Engine/Storage/StorageErrors.h"
#include "Engine/Storage/StorageFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// Takes the error number as an argument because building the message may overwrite errno.
[[noreturn]] void ThrowErrno(std::string_view operation, const std::filesystem::path& file, int error) {
    throw StorageIoError(std::string(operation) + " '" + file.string() + "' failed: " + std::strerror(error));
}

// Closes the descriptor on every path out of a scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // A negative fd_ means the open failed or CloseReportingError already ran; a second close
    // could hit a number the system has since handed out anew.
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports the close's own error (delayed write errors show here).
    int CloseReportingError() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

} // namespace

void PosixStorageFileSystem::CreateDirectories(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code form keeps std::filesystem from throwing its own exception type; a folder
    // that is already there is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw StorageIoError("creating folder '" + folder.string() + "' failed: " + error.message());
    }
}

bool PosixStorageFileSystem::Exists(const std::filesystem::path& file) {
    struct stat info {};
    // lstat looks at the name itself, so a link whose target is gone still counts as existing.
    if (::lstat(file.c_str(), &info) == 0) {
        return true;
    }
    // ENOTDIR means that an earlier part of the path is not a folder, so the file cannot exist
    // either.
    if (errno == ENOENT || errno == ENOTDIR) {
        return false;
    }
    ThrowErrno("checking", file, errno);
}

std::optional<std::string> PosixStorageFileSystem::ReadFile(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        ThrowErrno("opening", file, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        ThrowErrno("checking", file, errno);
    }
    // The limit is 67108864 bytes: a file of exactly that size is read, one byte more is refused.
    if (static_cast<std::uint64_t>(info.st_size) > kMaxReadBytes) {
        throw StorageIoError("reading '" + file.string() + "' failed: it holds " +
                             std::to_string(info.st_size) + " bytes, more than the " +
                             std::to_string(kMaxReadBytes) + " a file may have");
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        // read may return less than asked, and 0 means the end: a 40000-byte file can arrive as
        // 16384, 16384 and 7232 bytes, then 0.
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno("reading", file, errno);
        }
        if (count == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(count));
        // A file that grows while it is read is held to the same limit.
        if (content.size() > kMaxReadBytes) {
            throw StorageIoError("reading '" + file.string() + "' failed: it grew past the " +
                                 std::to_string(kMaxReadBytes) + " bytes a file may have");
        }
    }
    return content;
}

void PosixStorageFileSystem::WriteFile(const std::filesystem::path& file, std::string_view bytes,
                                       bool syncToDisk) {
    // O_TRUNC empties the file at once, so a failure after this leaves it empty or partly written.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        ThrowErrno("creating", file, errno);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take only part of the bytes, so the next call goes on after those already
        // written. Empty input skips the loop and leaves an empty file.
        const ssize_t count = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno("writing", file, errno);
        }
        written += static_cast<std::size_t>(count);
    }
    if (syncToDisk && ::fsync(fd.get()) != 0) {
        ThrowErrno("flushing to disk", file, errno);
    }
    // Closed by hand because the destructor drops the error of close.
    if (const int error = fd.CloseReportingError(); error != 0) {
        ThrowErrno("closing", file, error);
    }
}

void PosixStorageFileSystem::HardLink(const std::filesystem::path& target,
                                      const std::filesystem::path& link) {
    if (::link(target.c_str(), link.c_str()) == 0) {
        return;
    }
    const int error = errno;
    // These errors mean that a link cannot be made for this file or between these places; others,
    // such as a missing target, are reported.
    if (error != EPERM && error != EXDEV && error != ENOTSUP && error != EMLINK) {
        ThrowErrno("linking", link, error);
    }
    // File systems without hard links get a synced copy instead.
    const std::optional<std::string> content = ReadFile(target);
    if (!content.has_value()) {
        ThrowErrno("copying", target, ENOENT);
    }
    WriteFile(link, *content, true);
}

void PosixStorageFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ThrowErrno("renaming", from, errno);
    }
}

void PosixStorageFileSystem::SyncDirectory(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        ThrowErrno("opening folder", folder, errno);
    }
    if (::fsync(fd.get()) != 0) {
        ThrowErrno("flushing folder to disk", folder, errno);
    }
}

void PosixStorageFileSystem::Remove(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        ThrowErrno("removing", file, errno);
    }
}

std::vector<std::filesystem::path> PosixStorageFileSystem::ListFiles(const std::filesystem::path& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        if (errno == ENOENT) {
            return {};
        }
        ThrowErrno("listing folder", folder, errno);
    }
    std::vector<std::filesystem::path> files;
    const int descriptor = ::dirfd(directory);
    for (;;) {
        // readdir returns null both at the end and on failure; errno tells them apart, and the
        // fstatat below may have left it set.
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (entry == nullptr) {
            break;
        }
        // Ask the entry itself: a link is not followed, so nothing outside the folder is listed.
        struct stat info {};
        if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
            files.push_back(folder / entry->d_name);
        }
    }
    // Saved before closedir can change it.
    const int error = errno;
    ::closedir(directory);
    if (error != 0) {
        ThrowErrno("listing folder", folder, error);
    }
    // readdir promises no order. Names compare as text, so slot10 comes before slot2.
    std::sort(files.begin(), files.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

} // namespace engine
