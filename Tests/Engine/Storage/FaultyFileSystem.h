/*
 * Wraps the real file system so that a test can make one kind of operation fail at a chosen call.
 * Each override first asks whether its call is due to fail, then forwards to the real one. A test
 * arms the fault with FailAt, runs the code under test and ends the fault with Heal.
 */
#pragma once

#include "Engine/Storage/StorageErrors.h"
#include "Engine/Storage/StorageFileSystem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// The real file system with one chosen operation failing: every call of that
// operation from the `failFrom`-th on throws, until `failures` is cleared.
// A failing WriteFile first writes half of the bytes, as a write cut short
// by a full disk or a crash would.
class FaultyFileSystem final : public StorageFileSystem {
public:
    enum class Operation {
        // Stands for no fault; no override passes it, so nothing fails while it is set.
        None,
        CreateDirectories,
        Exists,
        ReadFile,
        WriteFile,
        HardLink,
        Rename,
        SyncDirectory,
        Remove,
        ListFiles
    };

    Operation failing = Operation::None;
    int failFrom = 1;
    // Counts calls of the chosen operation only; others leave it unchanged.
    int calls = 0;

    // Restarts the count, so occurrence is relative to this call. After FailAt(Operation::Rename,
    // 2) the next rename succeeds, and the second and all later ones throw.
    void FailAt(Operation operation, int occurrence = 1) {
        failing = operation;
        failFrom = occurrence;
        calls = 0;
    }
    void Heal() { failing = Operation::None; }

    void CreateDirectories(const std::filesystem::path& folder) override {
        Check(Operation::CreateDirectories, folder);
        real_.CreateDirectories(folder);
    }
    bool Exists(const std::filesystem::path& file) override {
        Check(Operation::Exists, file);
        return real_.Exists(file);
    }
    std::optional<std::string> ReadFile(const std::filesystem::path& file) override {
        Check(Operation::ReadFile, file);
        return real_.ReadFile(file);
    }
    void WriteFile(const std::filesystem::path& file, std::string_view bytes, bool syncToDisk) override {
        // Asks ShouldFail directly instead of using Check, because half of the bytes must be
        // written before the throw: "new" leaves just "n". One question per call is the rule,
        // since each one counts.
        if (ShouldFail(Operation::WriteFile)) {
            real_.WriteFile(file, bytes.substr(0, bytes.size() / 2), syncToDisk);
            throw StorageIoError("injected failure writing '" + file.string() + "'");
        }
        real_.WriteFile(file, bytes, syncToDisk);
    }
    void HardLink(const std::filesystem::path& target, const std::filesystem::path& link) override {
        // The message names the link to be made, not its target; Rename below names the source.
        Check(Operation::HardLink, link);
        real_.HardLink(target, link);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Check(Operation::Rename, from);
        real_.Rename(from, to);
    }
    void SyncDirectory(const std::filesystem::path& folder) override {
        Check(Operation::SyncDirectory, folder);
        real_.SyncDirectory(folder);
    }
    void Remove(const std::filesystem::path& file) override {
        Check(Operation::Remove, file);
        real_.Remove(file);
    }
    std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder) override {
        Check(Operation::ListFiles, folder);
        return real_.ListFiles(folder);
    }

private:
    bool ShouldFail(Operation operation) {
        if (operation != failing) {
            return false;
        }
        // Counts this call before comparing, so an occurrence of 1 fails the very first one.
        return ++calls >= failFrom;
    }
    // Runs before the real operation, so a failed call has changed nothing on disk.
    void Check(Operation operation, const std::filesystem::path& file) {
        if (ShouldFail(operation)) {
            throw StorageIoError("injected failure on '" + file.string() + "'");
        }
    }

    PosixStorageFileSystem real_;
};

} // namespace engine::test
