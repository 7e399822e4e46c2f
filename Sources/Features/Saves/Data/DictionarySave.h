/*
 * Declares the in-memory save and defines its typed access inline. Each typed getter and setter
 * picks its own map and hands the work to the private templates Get and Set, so lookup, ordering
 * and change counting live in one place. The getters leave the save as it was, while Set raises
 * `_dirtyCount`, which stays up until ResetDirtyCount or the DirtyCount setter changes it. Nothing
 * here locks, so use from several threads needs outside synchronization.
 */
#pragma once

#include "Sources/Features/Saves/Data/ISave.h"

#include <iterator>
#include <variant>

namespace Ostrel {

// A value of any of the seven stored types.
using SaveValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, DateTimeOffset>;

// A save held as seven typed maps; a key may be held in several of them at
// once. Every set and every removal from a map counts as one change.
class DictionarySave final : public ISave {
public:
    DictionarySave(std::string user, std::string name);

    const std::string& User() const override { return _user; }
    const std::string& Name() const override { return _name; }
    int DirtyCount() const override { return _dirtyCount; }
    // Puts the count at a given value without touching the entries. It is not part of ISave, so it
    // takes a DictionarySave to call it; through the interface the count can only be reset to 0.
    void DirtyCount(int value) { _dirtyCount = value; }

    void Clear() override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;

    bool GetBool(std::string_view key) override { return GetBool(key, false); }
    // Looks only in the bool map: a key stored with SetInt is not found here and yields the
    // default, though HasKey reports it. The other typed getters keep to their own maps in the
    // same way.
    bool GetBool(std::string_view key, bool defaultValue) override { return Get(_bools, key, defaultValue); }
    void SetBool(std::string_view key, bool newValue) override { Set(_bools, key, newValue); }

    std::int32_t GetInt(std::string_view key) override { return GetInt(key, 0); }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override {
        return Get(_ints, key, defaultValue);
    }
    void SetInt(std::string_view key, std::int32_t newValue) override { Set(_ints, key, newValue); }

    std::int64_t GetLong(std::string_view key) override { return GetLong(key, 0); }
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) override {
        return Get(_longs, key, defaultValue);
    }
    void SetLong(std::string_view key, std::int64_t newValue) override { Set(_longs, key, newValue); }

    float GetFloat(std::string_view key) override { return GetFloat(key, 0.0F); }
    float GetFloat(std::string_view key, float defaultValue) override {
        return Get(_floats, key, defaultValue);
    }
    void SetFloat(std::string_view key, float newValue) override { Set(_floats, key, newValue); }

    double GetDouble(std::string_view key) override { return GetDouble(key, 0.0); }
    double GetDouble(std::string_view key, double defaultValue) override {
        return Get(_doubles, key, defaultValue);
    }
    void SetDouble(std::string_view key, double newValue) override { Set(_doubles, key, newValue); }

    std::string GetString(std::string_view key) override { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view newValue) override {
        // The conversion to std::string is required: Set deduces T from both the map and the
        // value, and a string_view would make the two disagree.
        Set(_strings, key, std::string(newValue));
    }

    DateTimeOffset GetDate(std::string_view key) override { return GetDate(key, DateTimeOffset{}); }
    DateTimeOffset GetDate(std::string_view key, const DateTimeOffset& defaultValue) override {
        return Get(_dates, key, defaultValue);
    }
    void SetDate(std::string_view key, const DateTimeOffset& newValue) override {
        Set(_dates, key, newValue);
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

    void ResetDirtyCount() override { _dirtyCount = 0; }
    SaveEntries GetAllSaveEntries() const override;
    // Every key with one value; where a key is in several maps, the later
    // map in type order (bool ... date-time) wins.
    SaveEntryMap<SaveValue> GetAllKeyValuePairs() const;

    // Same user, name and values; the copy's change count is 0.
    std::shared_ptr<ISave> Clone() const override;

private:
    // Returns a copy, so the result stays valid when the entry is later changed or erased. A
    // missing key is not added to the map, unlike with operator[].
    template <typename T>
    static T Get(const SaveEntryMap<T>& map, std::string_view key, const T& defaultValue) {
        const auto found = map.find(key);
        return found != map.end() ? found->second : defaultValue;
    }
    template <typename T>
    void Set(SaveEntryMap<T>& map, std::string_view key, T value) {
        // One search, none at all for a key after the last: a save text
        // holds its keys in this order.
        auto place = map.end();
        // The test must include equality. With keys "a" and "c", setting "d" skips the search and
        // appends; setting "b" searches and lands on "c", the place to insert before; setting "c"
        // searches and finds the entry to replace. With a plain > the last key would keep `place`
        // at the end, and emplace_hint would leave its old value standing.
        if (!map.empty() && std::prev(place)->first >= key) {
            place = map.lower_bound(key);
        }
        if (place != map.end() && place->first == key) {
            place->second = std::move(value);
        } else {
            // `place` is the first entry with a greater key, or the end, which is the hint that
            // lets the map insert without searching again.
            map.emplace_hint(place, std::string(key), std::move(value));
        }
        // Counts every call, even one that stores the value already there.
        ++_dirtyCount;
    }

    std::string _user;
    std::string _name;
    int _dirtyCount = 0;
    // One map per type, so setting a key in one leaves an entry of the same key in the others
    // alone. A new map must also be added to Clear, HasKey, DeleteKey, GetAllSaveEntries and
    // GetAllKeyValuePairs.
    SaveEntryMap<bool> _bools;
    SaveEntryMap<std::int32_t> _ints;
    SaveEntryMap<std::int64_t> _longs;
    SaveEntryMap<float> _floats;
    SaveEntryMap<double> _doubles;
    SaveEntryMap<std::string> _strings;
    SaveEntryMap<DateTimeOffset> _dates;
};

} // namespace Ostrel
