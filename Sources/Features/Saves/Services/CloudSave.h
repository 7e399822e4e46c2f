#pragma once

#include "Sources/Features/Saves/Data/ISave.h"

#include <memory>
#include <string>

namespace Ostrel {

// The two copies of one save: the cloud's and the device's. Reads come from
// the local copy, writes go to both; the sync metadata lives in the local
// copy (`LocalDirtyCount`, `LocalLastSyncedChangeTag`) and in the cloud
// copy's change tag. A missing copy is skipped by writes; reads then use the
// other copy, or the defaults when both are missing.
class CloudSave final : public ISave {
public:
    enum class Status { Okay = 0, Empty = 1, LocalOnly = 2, CloudOnly = 3 };

    CloudSave(std::string user, std::string name, std::shared_ptr<ISave> cloud, std::shared_ptr<ISave> local);

    bool IsConflicted = false; // NOLINT(readability-identifier-naming): named by the game's design
    const std::shared_ptr<ISave>& Cloud() const { return _cloud; }
    void Cloud(std::shared_ptr<ISave> save) { _cloud = std::move(save); }
    const std::shared_ptr<ISave>& Local() const { return _local; }
    void Local(std::shared_ptr<ISave> save) { _local = std::move(save); }
    Status GetStatus() const;

    // Sync metadata.
    int LocalDirtyCount();
    void LocalDirtyCount(int value);
    std::string LocalLastSyncedChangeTag();
    void LocalLastSyncedChangeTag(std::string_view value);
    std::string CloudChangeTag();

    const std::string& User() const override { return _user; }
    const std::string& Name() const override { return _name; }
    // The larger of the two copies' counts.
    int DirtyCount() const override;

    // Empties both copies.
    void Clear() override;
    bool HasKey(std::string_view key) override { return Reader() != nullptr && Reader()->HasKey(key); }
    void DeleteKey(std::string_view key) override;

    bool GetBool(std::string_view key) override { return GetBool(key, false); }
    bool GetBool(std::string_view key, bool defaultValue) override;
    void SetBool(std::string_view key, bool newValue) override;
    std::int32_t GetInt(std::string_view key) override { return GetInt(key, 0); }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
    void SetInt(std::string_view key, std::int32_t newValue) override;
    std::int64_t GetLong(std::string_view key) override { return GetLong(key, 0); }
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) override;
    void SetLong(std::string_view key, std::int64_t newValue) override;
    float GetFloat(std::string_view key) override { return GetFloat(key, 0.0F); }
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float newValue) override;
    double GetDouble(std::string_view key) override { return GetDouble(key, 0.0); }
    double GetDouble(std::string_view key, double defaultValue) override;
    void SetDouble(std::string_view key, double newValue) override;
    std::string GetString(std::string_view key) override { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view newValue) override;
    DateTimeOffset GetDate(std::string_view key) override { return GetDate(key, DateTimeOffset{}); }
    DateTimeOffset GetDate(std::string_view key, const DateTimeOffset& defaultValue) override;
    void SetDate(std::string_view key, const DateTimeOffset& newValue) override;

    // The cloud copy's, else the local copy's.
    DateTimeOffset CreationDateTime() override;
    void CreationDateTime(const DateTimeOffset& value) override;
    DateTimeOffset LastModificationDateTime() override;
    void LastModificationDateTime(const DateTimeOffset& value) override;
    Version CreationVersion() override;
    void CreationVersion(const Version& value) override;
    Version LastModificationVersion() override;
    void LastModificationVersion(const Version& value) override;
    // The cloud copy's tag when it has one, else the local copy's.
    std::string ChangeTag() override;
    void ChangeTag(std::string_view value) override;

    void ResetDirtyCount() override;
    SaveEntries GetAllSaveEntries() const override;

    // Clones of the present copies, not conflicted; its count is 0.
    std::shared_ptr<ISave> Clone() const override;

private:
    // The copy reads come from.
    ISave* Reader() const { return _local ? _local.get() : _cloud.get(); }
    // The copy the metadata is read from.
    ISave* MetadataReader() const { return _cloud ? _cloud.get() : _local.get(); }
    template <typename F>
    void ForBoth(F write) {
        if (_local) {
            write(*_local);
        }
        if (_cloud) {
            write(*_cloud);
        }
    }
    template <typename F>
    void CloudThenLocal(F write) {
        if (_cloud) {
            write(*_cloud);
        }
        if (_local) {
            write(*_local);
        }
    }

    std::string _user;
    std::string _name;
    std::shared_ptr<ISave> _cloud;
    std::shared_ptr<ISave> _local;
};

} // namespace Ostrel
