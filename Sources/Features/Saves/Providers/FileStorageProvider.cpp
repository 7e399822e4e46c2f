/*
 * Stores each save as a JSON file and finds it again through the user id and save name in the
 * file's name. FetchSaves lists the folder, picks one readable file per name and records it in
 * `_fileMap`. Save and Remove look a save up there by name, so a file left by an earlier run must
 * be fetched before it can be replaced or removed. Files that fail to read go through SetAside,
 * which moves them away before the next candidate is tried.
 */
#include "Sources/Features/Saves/Providers/FileStorageProvider.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/DurableFile.h"
#include "Engine/Storage/StorageFileSystem.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"
#include "Sources/Features/Saves/Json/JsonSaveDataUtils.h"

#include <algorithm>

namespace Ostrel {
namespace {

// Explicit ranges keep the test independent of the locale and refuse every byte outside ASCII.
bool IsAsciiLetterOrDigit(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

// Backup timestamps are digit strings: the longer one is the larger number.
bool IsNewerBackup(const SaveFile& a, const SaveFile& b) {
    const std::string_view x = a.BackupTimestamp;
    const std::string_view y = b.BackupTimestamp;
    // Leading zeros are dropped so that length decides first: "0099" becomes "99" and loses to
    // "100", though a plain text comparison would put "99" higher. A timestamp of zeros only
    // becomes empty and ranks oldest.
    const auto significant = [](std::string_view digits) {
        const auto first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : digits.substr(first);
    };
    const std::string_view sx = significant(x);
    const std::string_view sy = significant(y);
    return sx.size() != sy.size() ? sx.size() > sy.size() : sx > sy;
}

} // namespace

FileStorageProvider::FileStorageProvider(Options options, engine::Random& random, engine::Log& log)
    : _fileSystem(std::move(options.fileSystem))
    , _saveDirectory(options.subfolder ? options.dataFolder / *options.subfolder : options.dataFolder)
    , _syncToDisk(options.syncToDisk)
    , _random(random)
    , _log(log) {
    // `options.fileSystem` has been moved from by now, so only `_fileSystem` may be used here. The
    // data folder itself is not created, only a subfolder.
    if (options.subfolder) {
        _fileSystem->CreateDirectories(_saveDirectory);
    }
}

std::optional<std::string> FileStorageProvider::UserIdProblem(std::string_view user) {
    // all_of is true for an empty range, so the empty id needs its own test. "player-1" passes,
    // "player_1" does not.
    if (user.empty() || !std::all_of(user.begin(), user.end(),
                                     [](char ch) { return IsAsciiLetterOrDigit(ch) || ch == '-'; })) {
        return "A user id holds one or more letters, digits and hyphens; '" + std::string(user) +
               "' would not be found again.";
    }
    return std::nullopt;
}

std::optional<std::string> FileStorageProvider::SaveNameProblem(std::string_view saveName) {
    if (saveName.empty() || !std::all_of(saveName.begin(), saveName.end(),
                                         [](char ch) { return (ch >= '0' && ch <= '9') || ch == '-'; })) {
        return "A save name holds one or more digits and hyphens; '" + std::string(saveName) +
               "' would not be found again.";
    }
    return std::nullopt;
}

// The map's std::less<> comparator lets a string_view be looked up without building a string. The
// map keeps ownership of the returned file.
const SaveFile* FileStorageProvider::FileOf(std::string_view saveName) const {
    const auto found = _fileMap.find(saveName);
    return found != _fileMap.end() ? found->second.get() : nullptr;
}

// Null means only that the file has vanished. An exception from reading or parsing passes through
// to FetchSaves, which sets the file aside.
std::shared_ptr<ISave> FileStorageProvider::ReadFile(const SaveFile& file, std::string_view user) {
    const std::optional<std::string> text = _fileSystem->ReadFile(file.FilePath);
    if (!text) {
        return nullptr; // gone since the listing
    }
    auto record = std::make_shared<DictionarySave>(std::string(user), file.SaveName);
    JsonSaveDataUtils::Deserialize(*record, *text);
    record->DirtyCount(0);
    return record;
}

// Called from FetchSaves' catch block. `file` must not refer to an element of `_fetchedFiles`,
// because std::erase shifts that vector while comparing against it; FetchSaves passes an element
// of its own candidate list.
void FileStorageProvider::SetAside(const std::shared_ptr<SaveFile>& file, std::string_view user,
                                   const std::string& reason) {
    try {
        const std::filesystem::path target = engine::SetAsideFile(
            *_fileSystem, file->FilePath, _saveDirectory / kUnreadableFolder, _syncToDisk);
        _log.Error(kLogSource, "save file '{}' cannot be read ({}); moved to '{}'", file->FilePath.string(),
                   reason, target.string());
    } catch (const std::exception& failure) {
        // Left in place it could be written over by a later save of the same name.
        _log.Error(kLogSource, "save file '{}' cannot be read ({}) and cannot be moved aside ({})",
                   file->FilePath.string(), reason, failure.what());
        // The exception captured here is the failed move; the reason the file did not read appears
        // only in the log line above. Throwing ends the whole fetch.
        throw SavesFetchFailedException(
            std::string(user), "Exception was thrown while fetching a save file '" + file->FileName + "'.",
            std::current_exception());
    }
    std::erase(_fetchedFiles, file);
}

std::vector<std::shared_ptr<ISave>> FileStorageProvider::FetchSaves(std::string_view user) {
    _fetchedFiles.clear();
    try {
        for (std::filesystem::path& path : _fileSystem->ListFiles(_saveDirectory)) {
            auto file = std::make_shared<SaveFile>(std::move(path));
            // Files whose names do not parse as save files are ignored and stay where they are.
            // Those of other users are kept in the list and filtered out below.
            if (file->IsValid) {
                _fetchedFiles.push_back(std::move(file));
            }
        }
    } catch (const std::exception&) {
        throw SavesFetchFailedException(std::string(user),
                                        "Exception thrown while fetching all saves from the device.",
                                        std::current_exception());
    }

    // The candidate files of each name of this user, the names in listing order.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<SaveFile>>>> names;
    for (const auto& file : _fetchedFiles) {
        if (file->UserId != user) {
            continue;
        }
        auto name = std::find_if(names.begin(), names.end(),
                                 [&](const auto& entry) { return entry.first == file->SaveName; });
        if (name == names.end()) {
            names.emplace_back(file->SaveName, std::vector<std::shared_ptr<SaveFile>>{});
            // emplace_back may reallocate the vector and invalidate `name`, so the iterator is
            // taken anew.
            name = std::prev(names.end());
        }
        name->second.push_back(file);
    }

    std::vector<std::shared_ptr<ISave>> result;
    for (auto& [saveName, candidates] : names) {
        // The file a save would write comes first, then other main files in
        // listing order, then backups newest first: a backup is read only
        // when no main file can be, or a later save would write its older
        // values over the main file.
        const std::string exactName = SaveFile::FileNameFor(user, saveName);
        const auto rank = [&](const SaveFile& file) {
            return file.IsBackup ? 2 : file.FileName == exactName ? 0 : 1;
        };
        // Outside the backups equal ranks compare as equal, and the stable sort then keeps their
        // listing order.
        std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
            const int rankA = rank(*a);
            const int rankB = rank(*b);
            if (rankA != rankB) {
                return rankA < rankB;
            }
            return rankA == 2 && IsNewerBackup(*a, *b);
        });
        for (const auto& file : candidates) {
            std::shared_ptr<ISave> record;
            try {
                record = ReadFile(*file, user);
            } catch (const std::exception& failure) {
                SetAside(file, user, failure.what());
                continue;
            }
            // A file that vanished after the listing is no error and there is nothing to move, so
            // the next candidate gets its turn.
            if (!record) {
                continue;
            }
            file->Save = record;
            result.push_back(record);
            // With the name mapped, a later Save replaces this file instead of being refused
            // because it exists. The break leaves the lower-ranked candidates unread.
            _fileMap.try_emplace(saveName, file);
            break;
        }
    }
    return result;
}

void FileStorageProvider::Save(const std::shared_ptr<ISave>& save) {
    const std::string& user = save->User();
    const std::string& name = save->Name();
    // Both names are checked before anything changes, because they become part of the file name
    // that a later fetch has to parse.
    if (auto problem = UserIdProblem(user)) {
        throw SaveFailedException(user, name, *problem, nullptr);
    }
    if (auto problem = SaveNameProblem(name)) {
        throw SaveFailedException(user, name, *problem, nullptr);
    }
    auto entry = _fileMap.find(name);
    if (entry == _fileMap.end()) {
        const std::filesystem::path path = _saveDirectory / SaveFile::FileNameFor(user, name);
        // An unmapped name with a file on disk means the file was not loaded through this
        // provider, so it is refused rather than overwritten.
        if (_fileSystem->Exists(path)) {
            throw SaveAlreadyExistsException(
                user, name,
                "Save file for a given save already exists. Couldn't create a new file with the same name.");
        }
        entry = _fileMap.emplace(name, std::make_shared<SaveFile>(path)).first;
    }
    SaveFile& file = *entry->second;
    file.Save = save;

    const std::string previousTag = save->ChangeTag();
    // The new tag is set before Serialize so that the written text can carry it; the old one is
    // held for the catch block.
    save->ChangeTag(_random.NewGuid());
    try {
        // The temporary file lies below the save folder, so the final rename stays within the same
        // folder tree.
        const std::filesystem::path pending = _saveDirectory / kPendingFolder;
        _fileSystem->CreateDirectories(pending);
        engine::WriteFileDurably(*_fileSystem, file.FilePath, JsonSaveDataUtils::Serialize(*save, &_log),
                                 {.temporaryFile = pending / file.FileName, .syncToDisk = _syncToDisk});
    } catch (...) {
        // A failed write must not leave the record with a tag that no file holds, so the old tag
        // returns before the exception goes on.
        save->ChangeTag(previousTag);
        throw;
    }
}

void FileStorageProvider::Remove(const std::shared_ptr<ISave>& save) {
    const auto entry = _fileMap.find(save->Name());
    if (entry == _fileMap.end()) {
        throw SaveNotFoundException(
            save->User(), save->Name(),
            "Save file couldn't be removed from the device, because save is not recognized.");
    }
    // This copy keeps the SaveFile alive after the map entry is erased, for the last comparison in
    // `_fetchedFiles`.
    const std::shared_ptr<SaveFile> file = entry->second;
    if (!_fileSystem->Exists(file->FilePath)) {
        throw SaveNotFoundException(
            save->User(), save->Name(),
            "Save file couldn't be removed from the device, because save file does not exist.");
    }
    // The disk comes first: if the removal throws, the save stays known and Remove can be called
    // again.
    _fileSystem->Remove(file->FilePath);
    if (_syncToDisk) {
        _fileSystem->SyncDirectory(_saveDirectory);
    }
    _fileMap.erase(entry);
    std::erase(_fetchedFiles, file);
}

} // namespace Ostrel
