#pragma once

#include "Sources/Features/Saves/Services/IStorageService.h"

#include <memory>
#include <vector>

namespace Ostrel {

// What the services that keep several saves share: one save is current; the key-value operations
// act on the current save and fail with NoCurrentSaveException, changing
// nothing, while none is current; CurrentSaveChanged callbacks are called in
// registration order over a copy of the list, so one may add or remove
// callbacks while it runs.
class MultiSaveServiceBase : public IStorageService {
public:
    void Clear() override { Current().Clear(); }
    bool HasKey(std::string_view key) override { return Current().HasKey(key); }
    void DeleteKey(std::string_view key) override { Current().DeleteKey(key); }

    bool GetBool(std::string_view key) override { return Current().GetBool(key); }
    bool GetBool(std::string_view key, bool defaultValue) override {
        return Current().GetBool(key, defaultValue);
    }
    void SetBool(std::string_view key, bool newValue) override { Current().SetBool(key, newValue); }

    std::int32_t GetInt(std::string_view key) override { return Current().GetInt(key); }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override {
        return Current().GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, std::int32_t newValue) override { Current().SetInt(key, newValue); }

    std::int64_t GetLong(std::string_view key) override { return Current().GetLong(key); }
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) override {
        return Current().GetLong(key, defaultValue);
    }
    void SetLong(std::string_view key, std::int64_t newValue) override { Current().SetLong(key, newValue); }

    float GetFloat(std::string_view key) override { return Current().GetFloat(key); }
    float GetFloat(std::string_view key, float defaultValue) override {
        return Current().GetFloat(key, defaultValue);
    }
    void SetFloat(std::string_view key, float newValue) override { Current().SetFloat(key, newValue); }

    double GetDouble(std::string_view key) override { return Current().GetDouble(key); }
    double GetDouble(std::string_view key, double defaultValue) override {
        return Current().GetDouble(key, defaultValue);
    }
    void SetDouble(std::string_view key, double newValue) override { Current().SetDouble(key, newValue); }

    std::string GetString(std::string_view key) override { return Current().GetString(key); }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return Current().GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view newValue) override {
        Current().SetString(key, newValue);
    }

    DateTimeOffset GetDate(std::string_view key) override { return Current().GetDate(key); }
    DateTimeOffset GetDate(std::string_view key, const DateTimeOffset& defaultValue) override {
        return Current().GetDate(key, defaultValue);
    }
    void SetDate(std::string_view key, const DateTimeOffset& newValue) override {
        Current().SetDate(key, newValue);
    }

    std::shared_ptr<ISave> GetCurrentSave() override { return _current; }
    // When a save is current: none becomes current and CurrentSaveChanged is told.
    void UnloadCurrent() override;

    void AddCurrentSaveChanged(CurrentSaveChangedCallback callback) override;
    // Removes the first equal callback.
    void RemoveCurrentSaveChanged(CurrentSaveChangedCallback callback) override;

protected:
    // Makes the save current and tells CurrentSaveChanged, also when it was current already.
    void MakeCurrent(std::shared_ptr<ISave> save);

private:
    ISave& Current();
    void NotifyCurrentSaveChanged(const std::shared_ptr<ISave>& save);

    std::shared_ptr<ISave> _current;
    std::vector<CurrentSaveChangedCallback> _currentSaveChanged;
};

} // namespace Ostrel
