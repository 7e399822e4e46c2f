#pragma once

#include "Engine/Storage/Internal/DataFolderLock.h"
#include "Engine/Storage/Internal/StoreFileFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class StorageFileSystem;

struct DeviceKeyValueStoreOptions {
    // Flush the written file and its folder to the device before a flush
    // reports success. Off only where durability does not matter (benchmarks).
    bool syncToDisk = true;
    // The file operations; the real file system when empty.
    std::shared_ptr<StorageFileSystem> fileSystem = {};
    // Where failures and recoveries are reported (source "Storage"); standard
    // error when none is given.
    Log* log = nullptr;
    // Take the folder's cross-process lock; off only with a file system that
    // is not the real one (the memory backend), where no other process can look.
    bool lockFolder = true;
};

// Where the values of an opened store came from.
enum class StoreLoadSource {
    Fresh,    // no store file existed
    Primary,  // the store file
    Backup,   // the store file was missing or unreadable; the previous good file was used
    Defaults, // neither file could be read; the store starts empty
};

struct StoreLoadReport {
    StoreLoadSource source = StoreLoadSource::Fresh;
    // Unreadable files moved out of the way, under names ending in ".unreadable-N".
    std::vector<std::filesystem::path> setAsideFiles;
};

struct FlushResult {
    bool succeeded = false;
    std::string error; // why the flush failed; empty on success

    explicit operator bool() const { return succeeded; }
};

// The device's key-value store: ints, floats and strings by key, held in
// memory and written to one file in the data folder on an explicit Flush.
// One store owns a data folder at a time, across processes.
//
// A flush writes a temporary file next to the store file, flushes it to
// disk, keeps the current store file as the backup, renames the temporary
// over the store file and flushes the folder, so a crash at any point leaves
// either the old or the new content. On open, a torn or corrupt file is
// detected by its header (length and checksum), moved aside, and the backup
// is used if it is good; an unreadable file is never overwritten.
class DeviceKeyValueStore {
public:
    static constexpr const char* kFileName = "device-store.dat";
    static constexpr const char* kBackupFileName = "device-store.dat.bak";
    static constexpr const char* kTemporaryFileName = "device-store.dat.tmp";

    // Creates the folder if needed, takes its lock and loads the store.
    // Throws StorageInUseError when another store holds the folder and
    // StorageError when the folder cannot be used safely.
    explicit DeviceKeyValueStore(std::filesystem::path dataFolder, DeviceKeyValueStoreOptions options = {});
    DeviceKeyValueStore(const DeviceKeyValueStore&) = delete;
    DeviceKeyValueStore& operator=(const DeviceKeyValueStore&) = delete;
    ~DeviceKeyValueStore();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A get returns the default when the key is absent or holds a value of another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // The stored value when the key holds one of that type.
    std::optional<std::int32_t> FindInt(std::string_view key) const;
    std::optional<float> FindFloat(std::string_view key) const;
    std::optional<std::string> FindString(std::string_view key) const;

    // A set replaces whatever value the key held, of any type.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes every pending change durably. A failure is logged and returned;
    // the changes stay pending and the next flush writes them again.
    [[nodiscard]] FlushResult Flush();

    bool IsDirty() const { return dirty_; }
    std::size_t KeyCount() const { return entries_.size(); }
    const std::filesystem::path& DataFolder() const { return folder_; }
    // The file operations and durability the store was opened with, for other
    // files kept in the same data folder.
    const std::shared_ptr<StorageFileSystem>& FileSystem() const { return options_.fileSystem; }
    bool SyncsToDisk() const { return options_.syncToDisk; }
    const StoreLoadReport& LoadReport() const { return loadReport_; }

private:
    enum class FileState { Missing, Good, Unreadable };
    FileState TryLoad(const std::filesystem::path& file, StoreEntries& into, std::string& reason);
    void Load();
    void SetAside(const std::filesystem::path& file, const std::string& reason);
    void Set(std::string_view key, StoreValue value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path folder_;
    DeviceKeyValueStoreOptions options_;
    std::unique_ptr<DataFolderLock> lock_;
    StoreEntries entries_;
    bool dirty_ = false;
    StoreLoadReport loadReport_;
};

} // namespace engine
