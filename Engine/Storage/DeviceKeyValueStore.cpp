/*
 * Keeps the values in an in-memory map and moves them to and from one file. Construction fills in
 * missing options, creates the folder, takes the lock and then loads, trying the store file first
 * and the backup second. Gets and sets touch only the map; a change raises dirty_, and Flush
 * writes the whole map when that flag is up and lowers it only after success. Nothing here
 * synchronises threads, so callers must serialise access.
 */
#include "Engine/Storage/DeviceKeyValueStore.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/DurableFile.h"
#include "Engine/Storage/StorageErrors.h"
#include "Engine/Storage/StorageFileSystem.h"

#include <utility>

namespace engine {
namespace {

constexpr std::string_view kLogSource = "Storage";

// Stores opened without a log still report to standard error.
Log& StandardErrorLog() {
    static Log* const log = [] {
        auto* made = new Log(); // lives for the process; stores may report while it ends
        made->AddSink(std::make_shared<ConsoleLogSink>());
        return made;
    }();
    return *log;
}

} // namespace

DeviceKeyValueStore::DeviceKeyValueStore(std::filesystem::path dataFolder, DeviceKeyValueStoreOptions options)
    : folder_(std::move(dataFolder))
    , options_(std::move(options)) {
    if (!options_.fileSystem) {
        options_.fileSystem = std::make_shared<PosixStorageFileSystem>();
    }
    // The log is a borrowed pointer, so a caller's log must outlive the store.
    if (options_.log == nullptr) {
        options_.log = &StandardErrorLog();
    }
    // The lock file lives in the folder, so the folder comes first; the lock comes before Load
    // because loading may rename files.
    options_.fileSystem->CreateDirectories(folder_);
    if (options_.lockFolder) {
        lock_ = std::make_unique<DataFolderLock>(folder_);
    }
    Load();
}

// Does not flush, so changes since the last successful Flush are dropped.
DeviceKeyValueStore::~DeviceKeyValueStore() = default;

bool DeviceKeyValueStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void DeviceKeyValueStore::DeleteKey(std::string_view key) {
    // Deleting an absent key leaves dirty_ alone, so it causes no write.
    if (const auto entry = entries_.find(key); entry != entries_.end()) {
        entries_.erase(entry);
        dirty_ = true;
    }
}

void DeviceKeyValueStore::DeleteAll() {
    if (!entries_.empty()) {
        entries_.clear();
        dirty_ = true;
    }
}

// Returns null both for an absent key and for a value of another type: after SetInt("volume", 3),
// Find<float>("volume") is null, so GetFloat gives its default although HasKey is true. The
// pointer aims into entries_ and is good only until that entry is changed or erased.
template <typename T>
const T* DeviceKeyValueStore::Find(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : std::get_if<T>(&entry->second);
}

std::int32_t DeviceKeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float DeviceKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string DeviceKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

std::optional<std::int32_t> DeviceKeyValueStore::FindInt(std::string_view key) const {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? std::optional<std::int32_t>(*value) : std::nullopt;
}

std::optional<float> DeviceKeyValueStore::FindFloat(std::string_view key) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? std::optional<float>(*value) : std::nullopt;
}

std::optional<std::string> DeviceKeyValueStore::FindString(std::string_view key) const {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

void DeviceKeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void DeviceKeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void DeviceKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Setting an equal value still marks the store dirty. The key is looked up by view first, so a key
// string is built only for a new entry.
void DeviceKeyValueStore::Set(std::string_view key, StoreValue value) {
    if (const auto entry = entries_.find(key); entry != entries_.end()) {
        entry->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

FlushResult DeviceKeyValueStore::Flush() {
    if (!dirty_) {
        return {true, {}};
    }
    StorageFileSystem& fs = *options_.fileSystem;
    const auto primary = folder_ / kFileName;
    try {
        WriteFileDurably(fs, primary, EncodeStoreFile(entries_),
                         {.temporaryFile = folder_ / kTemporaryFileName,
                          .syncToDisk = options_.syncToDisk,
                          .beforeReplace = [&] {
                              // On a fresh store or after a load from the backup there is no store
                              // file, so an existing backup stays untouched.
                              if (!fs.Exists(primary)) {
                                  return;
                              }
                              // The current file becomes the backup without ever leaving the
                              // folder without a complete store file.
                              const auto backupInProgress = folder_ / (std::string(kBackupFileName) + ".tmp");
                              // On a POSIX system a link cannot be made over an existing name, so
                              // a leftover from an interrupted flush goes first.
                              fs.Remove(backupInProgress);
                              fs.HardLink(primary, backupInProgress);
                              // Until this rename the old backup is still in place; an exception
                              // in one of these steps ends the flush before the store file is
                              // replaced.
                              fs.Rename(backupInProgress, folder_ / kBackupFileName);
                          }});
    } catch (const std::exception& failure) {
        std::string error = "flush of '" + primary.string() + "' failed: " + failure.what() +
                            "; the changes stay pending and the next flush retries";
        options_.log->Error(kLogSource, "{}", error);
        return {false, std::move(error)};
    }
    dirty_ = false;
    return {true, {}};
}

// Writes to `into` only on Good, so a failed store file leaves entries_ empty for the backup
// attempt; `reason` is set only on Unreadable.
DeviceKeyValueStore::FileState DeviceKeyValueStore::TryLoad(const std::filesystem::path& file,
                                                            StoreEntries& into, std::string& reason) {
    std::optional<std::string> bytes;
    try {
        bytes = options_.fileSystem->ReadFile(file);
    } catch (const StorageIoError& failure) {
        reason = failure.what();
        return FileState::Unreadable;
    }
    if (!bytes.has_value()) {
        return FileState::Missing;
    }
    StoreFileDecodeResult decoded = DecodeStoreFile(*bytes);
    if (!decoded.entries.has_value()) {
        reason = std::move(decoded.error);
        return FileState::Unreadable;
    }
    into = std::move(*decoded.entries);
    return FileState::Good;
}

void DeviceKeyValueStore::SetAside(const std::filesystem::path& file, const std::string& reason) {
    try {
        std::filesystem::path target = SetAsideFile(*options_.fileSystem, file, folder_, options_.syncToDisk);
        options_.log->Error(kLogSource, "store file '{}' cannot be read ({}); moved aside to '{}'",
                            file.string(), reason, target.string());
        loadReport_.setAsideFiles.push_back(std::move(target));
    } catch (const StorageIoError& failure) {
        // Starting without it would overwrite it at the next flush.
        throw StorageError("store file '" + file.string() + "' cannot be read (" + reason +
                           ") and cannot be moved aside (" + failure.what() +
                           "); refusing to open the store");
    }
}

void DeviceKeyValueStore::Load() {
    std::string reason;
    const auto primary = folder_ / kFileName;
    const FileState primaryState = TryLoad(primary, entries_, reason);
    if (primaryState == FileState::Good) {
        loadReport_.source = StoreLoadSource::Primary;
        return;
    }
    // Moved aside before the backup is tried, so the flush that follows a backup load finds no
    // store file and cannot link the corrupt one over the good backup.
    if (primaryState == FileState::Unreadable) {
        SetAside(primary, reason);
    }

    const auto backup = folder_ / kBackupFileName;
    const FileState backupState = TryLoad(backup, entries_, reason);
    if (backupState == FileState::Good) {
        options_.log->Warning(kLogSource, "using the backup store file '{}'", backup.string());
        loadReport_.source = StoreLoadSource::Backup;
        dirty_ = true; // the next flush restores the store file
        return;
    }
    if (backupState == FileState::Unreadable) {
        SetAside(backup, reason);
    }
    // Past this check at least one file was unreadable: a corrupt store file with no backup ends
    // in Defaults, not Fresh. As that file has been moved aside, opening again without a flush in
    // between reports Fresh.
    if (primaryState == FileState::Missing && backupState == FileState::Missing) {
        loadReport_.source = StoreLoadSource::Fresh;
        return;
    }
    options_.log->Error(kLogSource, "no readable store file in '{}'; starting with default values",
                        folder_.string());
    // dirty_ stays false here, so a flush writes nothing until the first change.
    loadReport_.source = StoreLoadSource::Defaults;
}

} // namespace engine
