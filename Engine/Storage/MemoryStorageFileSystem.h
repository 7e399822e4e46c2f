#pragma once

#include "Engine/Storage/StorageFileSystem.h"

#include <map>
#include <string>

namespace engine {

// The null backend of the device store: files held in this object's memory,
// gone with it. For hosts that must not touch the disk (tests, tools).
class MemoryStorageFileSystem final : public StorageFileSystem {
public:
    void CreateDirectories(const std::filesystem::path&) override {}
    bool Exists(const std::filesystem::path& file) override { return files_.contains(file.string()); }
    std::optional<std::string> ReadFile(const std::filesystem::path& file) override;
    void WriteFile(const std::filesystem::path& file, std::string_view bytes, bool) override {
        files_[file.string()] = std::string(bytes);
    }
    void HardLink(const std::filesystem::path& target, const std::filesystem::path& link) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void SyncDirectory(const std::filesystem::path&) override {}
    void Remove(const std::filesystem::path& file) override { files_.erase(file.string()); }
    std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) override;

private:
    std::map<std::string, std::string> files_;
};

} // namespace engine
