#pragma once

#include "Sources/Features/Saves/Data/ISave.h"

#include <variant>

namespace Ostrel {

// A value of any of the seven stored types.
using SaveValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, DateTimeOffset>;

// A save held as seven typed maps; a key may be held in several of them at
// once. Every set and every removal from a map counts as one change.
class DictionarySave final : public ISave {
public:
    DictionarySave(std::string user, std::string name);

    const std::string& User() const override { return user_; }
    const std::string& Name() const override { return name_; }
    int DirtyCount() const override { return dirtyCount_; }
    void DirtyCount(int value) { dirtyCount_ = value; }

    void Clear() override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;

    bool GetBool(std::string_view key) override { return GetBool(key, false); }
    bool GetBool(std::string_view key, bool defaultValue) override { return Get(bools_, key, defaultValue); }
    void SetBool(std::string_view key, bool newValue) override { Set(bools_, key, newValue); }

    std::int32_t GetInt(std::string_view key) override { return GetInt(key, 0); }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override {
        return Get(ints_, key, defaultValue);
    }
    void SetInt(std::string_view key, std::int32_t newValue) override { Set(ints_, key, newValue); }

    std::int64_t GetLong(std::string_view key) override { return GetLong(key, 0); }
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) override {
        return Get(longs_, key, defaultValue);
    }
    void SetLong(std::string_view key, std::int64_t newValue) override { Set(longs_, key, newValue); }

    float GetFloat(std::string_view key) override { return GetFloat(key, 0.0F); }
    float GetFloat(std::string_view key, float defaultValue) override {
        return Get(floats_, key, defaultValue);
    }
    void SetFloat(std::string_view key, float newValue) override { Set(floats_, key, newValue); }

    double GetDouble(std::string_view key) override { return GetDouble(key, 0.0); }
    double GetDouble(std::string_view key, double defaultValue) override {
        return Get(doubles_, key, defaultValue);
    }
    void SetDouble(std::string_view key, double newValue) override { Set(doubles_, key, newValue); }

    std::string GetString(std::string_view key) override { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view newValue) override {
        Set(strings_, key, std::string(newValue));
    }

    DateTimeOffset GetDate(std::string_view key) override { return GetDate(key, DateTimeOffset{}); }
    DateTimeOffset GetDate(std::string_view key, const DateTimeOffset& defaultValue) override {
        return Get(dates_, key, defaultValue);
    }
    void SetDate(std::string_view key, const DateTimeOffset& newValue) override {
        Set(dates_, key, newValue);
    }

    DateTimeOffset CreationDateTime() override;
    void CreationDateTime(const DateTimeOffset& value) override;
    DateTimeOffset LastModificationDateTime() override;
    void LastModificationDateTime(const DateTimeOffset& value) override;
    Version CreationVersion() override;
    void CreationVersion(const Version& value) override;
    Version LastModificationVersion() override;
    void LastModificationVersion(const Version& value) override;
    std::string ChangeTag() override;
    void ChangeTag(std::string_view value) override;

    void ResetDirtyCount() override { dirtyCount_ = 0; }
    SaveEntries GetAllSaveEntries() const override;
    // Every key with one value; where a key is in several maps, the later
    // map in type order (bool ... date-time) wins.
    SaveEntryMap<SaveValue> GetAllKeyValuePairs() const;

    // Same user, name and values; the copy's change count is 0.
    std::shared_ptr<ISave> Clone() const override;

private:
    template <typename T>
    static T Get(const SaveEntryMap<T>& map, std::string_view key, const T& defaultValue) {
        const auto found = map.find(key);
        return found != map.end() ? found->second : defaultValue;
    }
    template <typename T>
    void Set(SaveEntryMap<T>& map, std::string_view key, T value) {
        if (const auto found = map.find(key); found != map.end()) {
            found->second = std::move(value);
        } else {
            map.emplace(std::string(key), std::move(value));
        }
        ++dirtyCount_;
    }

    std::string user_;
    std::string name_;
    int dirtyCount_ = 0;
    SaveEntryMap<bool> bools_;
    SaveEntryMap<std::int32_t> ints_;
    SaveEntryMap<std::int64_t> longs_;
    SaveEntryMap<float> floats_;
    SaveEntryMap<double> doubles_;
    SaveEntryMap<std::string> strings_;
    SaveEntryMap<DateTimeOffset> dates_;
};

} // namespace Ostrel
