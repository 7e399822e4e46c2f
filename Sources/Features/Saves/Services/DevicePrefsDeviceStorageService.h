#pragma once

#include "Sources/Features/Saves/Services/IDeviceStorageService.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

#include <vector>

namespace engine {
class DeviceKeyValueStore;
}

namespace Ostrel {

// Settings and progress kept flat in the device's key-value store, which
// holds ints, floats and strings: a bool is an int (non-zero is true), a
// long, a double and a date are strings. Nothing is kept here; writes change
// the store in memory and Save flushes the whole store, whoever wrote to it.
class DevicePrefsDeviceStorageService final : public IStorageService, public IDeviceStorageService {
public:
    static constexpr const char* kSaveUser = "default";
    static constexpr const char* kSaveName = "save0";

    explicit DevicePrefsDeviceStorageService(engine::DeviceKeyValueStore& store);

    // Deletes every key of the device store, including those other services
    // wrote directly. Nothing is flushed.
    void Clear() override;
    bool HasKey(std::string_view key) override;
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

    // Registered callbacks are kept; this service has one save and never changes it.
    void AddCurrentSaveChanged(CurrentSaveChangedCallback callback) override;
    void RemoveCurrentSaveChanged(CurrentSaveChangedCallback callback) override;

    // A new, empty save of user "default" named "save0" on every call.
    std::shared_ptr<ISave> GetCurrentSave() override;
    std::shared_ptr<ISave> GetLatestSave() override;
    std::vector<std::shared_ptr<ISave>> GetSaves() override { return {}; }

    void FetchSaves() override {}
    void Load() override {}
    // Flushes the device store; throws SaveFailedException when the flush
    // fails (the values stay pending and the next flush retries).
    void Save() override;

    // Not supported: throw NotImplementedException.
    void Load(std::string_view saveName) override;
    void UnloadCurrent() override;
    std::shared_ptr<ISave> CreateNew(std::string_view saveName) override;
    void Remove(std::string_view saveName) override;

private:
    engine::DeviceKeyValueStore& _store;
    std::vector<CurrentSaveChangedCallback> _currentSaveChanged;
};

} // namespace Ostrel
