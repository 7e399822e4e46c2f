#pragma once

#include "Sources/Features/Saves/Providers/IStorageProvider.h"
#include "Sources/Features/Saves/Providers/SaveFile.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
class Random;
class StorageFileSystem;
} // namespace engine

namespace Ostrel {

// Keeps each save as one JSON text file in a folder: the data folder, or a
// subfolder of it. Files are replaced durably (written in full to the
// "Pending" subfolder, flushed, renamed over the old file, the folder
// flushed), so a crash leaves the old or the new file. A file that does not
// read is moved into the "Unreadable" subfolder, never written over.
class FileStorageProvider final : public IStorageProvider {
public:
    static constexpr std::string_view kLogSource = "FileStorageProvider";
    static constexpr const char* kPendingFolder = "Pending";
    static constexpr const char* kUnreadableFolder = "Unreadable";

    struct Options {
        // The file operations and the folder of the device store.
        std::shared_ptr<engine::StorageFileSystem> fileSystem;
        std::filesystem::path dataFolder;
        // A folder below the data folder that holds the files instead; made when missing.
        std::optional<std::string> subfolder = {};
        // Flush to the device before a save returns (off only in benchmarks).
        bool syncToDisk = true;
    };

    // Throws engine::StorageIoError when the subfolder cannot be made.
    FileStorageProvider(Options options, engine::Random& random, engine::Log& log);

    // The user's saves in file name order, one per save name: the file named
    // exactly for it, else another file of that name, else its newest backup.
    // A file that does not read is logged and set aside, and the next
    // candidate of its name is read; the fetch goes on. Throws
    // SavesFetchFailedException when the folder cannot be listed, or when an
    // unreadable file cannot be set aside (it would be written over).
    std::vector<std::shared_ptr<ISave>> FetchSaves(std::string_view user) override;
    // Gives the record a new change tag and writes it. Throws
    // SaveFailedException when the user id or the save name could not be
    // found again by a fetch (user ids hold letters, digits and hyphens; save
    // names digits and hyphens), SaveAlreadyExistsException when an unknown
    // save's file exists already, engine::StorageIoError when the write
    // fails; on a failure the file and the record's change tag stay as they were.
    void Save(const std::shared_ptr<ISave>& save) override;
    // Throws SaveNotFoundException for a save it does not hold or whose file is gone.
    void Remove(const std::shared_ptr<ISave>& save) override;

    const std::filesystem::path& SaveDirectory() const { return _saveDirectory; }
    // The valid save files of the last fetch, in listing order.
    const std::vector<std::shared_ptr<SaveFile>>& FetchedFiles() const { return _fetchedFiles; }
    // The file of a known save, or none.
    const SaveFile* FileOf(std::string_view saveName) const;

    // Why a user id or save name cannot be written, or nothing when it can.
    static std::optional<std::string> UserIdProblem(std::string_view user);
    static std::optional<std::string> SaveNameProblem(std::string_view saveName);

private:
    std::shared_ptr<ISave> ReadFile(const SaveFile& file, std::string_view user);
    void SetAside(const std::shared_ptr<SaveFile>& file, std::string_view user, const std::string& reason);

    std::shared_ptr<engine::StorageFileSystem> _fileSystem;
    std::filesystem::path _saveDirectory;
    bool _syncToDisk = true;
    engine::Random& _random;
    engine::Log& _log;
    std::vector<std::shared_ptr<SaveFile>> _fetchedFiles;
    std::map<std::string, std::shared_ptr<SaveFile>, std::less<>> _fileMap;
};

} // namespace Ostrel
