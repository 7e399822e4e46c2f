#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The file operations the device store is built from. Every operation throws
// StorageIoError on failure. Production code uses PosixStorageFileSystem;
// tests substitute an implementation that fails at a chosen step.
class StorageFileSystem {
public:
    virtual ~StorageFileSystem() = default;

    virtual void CreateDirectories(const std::filesystem::path& folder) = 0;
    virtual bool Exists(const std::filesystem::path& file) = 0;
    // The whole content, or nothing when the file does not exist.
    virtual std::optional<std::string> ReadFile(const std::filesystem::path& file) = 0;
    // Creates or truncates the file and writes the bytes; with syncToDisk the
    // content is on the device before this returns.
    virtual void WriteFile(const std::filesystem::path& file, std::string_view bytes, bool syncToDisk) = 0;
    // Makes `link` a second name of `target` (or a copy where links are not supported).
    virtual void HardLink(const std::filesystem::path& target, const std::filesystem::path& link) = 0;
    // Atomically replaces `to` with `from`.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes the folder's entries (creations, renames) durable.
    virtual void SyncDirectory(const std::filesystem::path& folder) = 0;
    // Removes the file; a missing file is not an error.
    virtual void Remove(const std::filesystem::path& file) = 0;
    // The regular files directly inside the folder (not its subfolders), in
    // name order; none when the folder does not exist.
    virtual std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) = 0;
};

// The real file system, through POSIX calls.
class PosixStorageFileSystem final : public StorageFileSystem {
public:
    // A file larger than this is refused by ReadFile (StorageIoError) before
    // anything is read: store and save files stay far below it, and reading a
    // huge stray file whole could exhaust a device's memory.
    static constexpr std::uint64_t kMaxReadBytes = 64ull * 1024 * 1024;

    void CreateDirectories(const std::filesystem::path& folder) override;
    bool Exists(const std::filesystem::path& file) override;
    std::optional<std::string> ReadFile(const std::filesystem::path& file) override;
    void WriteFile(const std::filesystem::path& file, std::string_view bytes, bool syncToDisk) override;
    void HardLink(const std::filesystem::path& target, const std::filesystem::path& link) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void SyncDirectory(const std::filesystem::path& folder) override;
    void Remove(const std::filesystem::path& file) override;
    std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) override;
};

} // namespace engine
