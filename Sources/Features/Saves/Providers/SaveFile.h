#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Ostrel {

class ISave;

// One file of a save folder, described by its name. A save file is named
// "save_" + user + "_" + save name + ".dat", found anywhere in the file name;
// the user holds no underscore, the save name only digits and hyphens, and a
// "_b" and digits before ".dat" mark a backup with its timestamp.
struct SaveFile {
    // The fields keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    std::filesystem::path FilePath;
    std::string FileName;
    bool IsValid = false;
    std::string UserId;
    std::string SaveName;
    bool IsBackup = false;
    std::string BackupTimestamp;
    // The record read from or written to the file.
    std::shared_ptr<ISave> Save;
    // NOLINTEND(readability-identifier-naming)

    explicit SaveFile(std::filesystem::path filePath);

    // The name a save of that user and name is written under.
    static std::string FileNameFor(std::string_view user, std::string_view saveName);
};

} // namespace Ostrel
