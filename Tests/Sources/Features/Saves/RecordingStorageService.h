/*
 * Keeps saves in a name-keyed map, with at most one of them current, and forwards each key-value
 * call to that current save. Load and UnloadCurrent switch the current save and then tell the
 * subscribers, while StartWithCurrentSave, CreateNew and Remove tell nobody. Tests set up the
 * saves, let the systems under test call the interface, and then read the public counters and name
 * lists. Saves are shared pointers, so the map, the current save and the callers all see the same
 * object.
 */
#pragma once

#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::test {

// A multi-save storage service held in memory that records what the save
// systems ask of it. Its key-value operations act on the current save.
class RecordingStorageService final : public IStorageService {
public:
    // Counts attempts, not successes: a call that fails because of failSaves is counted too.
    int saveCalls = 0;
    bool failSaves = false;
    // Holds names in call order, and only of loads that found their save, since a missing one
    // throws before it is recorded.
    std::vector<std::string> loaded;
    std::vector<std::string> created;

    // Starts with one current save, as the device-store service always has.
    void StartWithCurrentSave() {
        saves_["save0"] = std::make_shared<DictionarySave>("default", "save0");
        // No callback runs here, so call this before the code under test looks for a current save.
        current_ = saves_["save0"];
    }

    void AddCurrentSaveChanged(CurrentSaveChangedCallback callback) override {
        callbacks_.push_back(callback);
    }
    void RemoveCurrentSaveChanged(CurrentSaveChangedCallback callback) override {
        // Removes only the first equal entry, so a callback added twice needs two removals. One
        // that was never added is ignored.
        const auto found = std::find(callbacks_.begin(), callbacks_.end(), callback);
        if (found != callbacks_.end()) {
            callbacks_.erase(found);
        }
    }
    std::size_t CurrentSaveChangedCount() const { return callbacks_.size(); }

    std::shared_ptr<ISave> GetCurrentSave() override { return current_; }
    std::vector<std::shared_ptr<ISave>> GetSaves() override {
        std::vector<std::shared_ptr<ISave>> all;
        // The map is sorted by name, so the result is in name order and not in order of creation.
        for (const auto& [name, save] : saves_) {
            all.push_back(save);
        }
        return all;
    }
    std::shared_ptr<ISave> GetLatestSave() override {
        // Latest means the greatest name in string order, with no regard to time: "save9" wins
        // over "save10". With no saves the result is null.
        return saves_.empty() ? nullptr : saves_.rbegin()->second;
    }

    void FetchSaves() override {}
    void Save() override {
        // Counted before the throw, so that a test can see an attempt which failed.
        ++saveCalls;
        if (failSaves) {
            throw SaveFailedException("default", "save0", "injected", nullptr);
        }
    }
    void Load(std::string_view saveName) override {
        const auto found = saves_.find(std::string(saveName));
        if (found == saves_.end()) {
            // Thrown before anything changes: the current save, the loaded list and the
            // subscribers are left as they were.
            throw SaveNotFoundException("default", std::string(saveName), "");
        }
        loaded.emplace_back(saveName);
        // Set before the callbacks run, so one that asks for GetCurrentSave already gets the new
        // save.
        current_ = found->second;
        // Iterates over a copy, because a callback may add or remove subscriptions, which would
        // invalidate iterators into callbacks_. A callback removed during the pass is therefore
        // still called in that pass.
        for (const auto& callback : std::vector(callbacks_)) {
            callback(current_);
        }
    }
    void UnloadCurrent() override {
        current_ = nullptr;
        for (const auto& callback : std::vector(callbacks_)) {
            // Subscribers receive null as the sign that no save is current any more.
            callback(nullptr);
        }
    }
    std::shared_ptr<ISave> CreateNew(std::string_view saveName) override {
        created.emplace_back(saveName);
        auto save = std::make_shared<DictionarySave>("default", std::string(saveName));
        // An existing save of the same name is replaced in the map. The new save does not become
        // current; that takes a Load with its name.
        saves_[std::string(saveName)] = save;
        return save;
    }
    // Only the map entry goes. If the save was current, current_ still holds it and key-value
    // calls keep reaching it.
    void Remove(std::string_view saveName) override { saves_.erase(std::string(saveName)); }

    void Clear() override { Current().Clear(); }
    bool HasKey(std::string_view key) override { return Current().HasKey(key); }
    void DeleteKey(std::string_view key) override { Current().DeleteKey(key); }
    bool GetBool(std::string_view key) override { return Current().GetBool(key); }
    bool GetBool(std::string_view key, bool d) override { return Current().GetBool(key, d); }
    void SetBool(std::string_view key, bool v) override { Current().SetBool(key, v); }
    std::int32_t GetInt(std::string_view key) override { return Current().GetInt(key); }
    std::int32_t GetInt(std::string_view key, std::int32_t d) override { return Current().GetInt(key, d); }
    void SetInt(std::string_view key, std::int32_t v) override { Current().SetInt(key, v); }
    std::int64_t GetLong(std::string_view key) override { return Current().GetLong(key); }
    std::int64_t GetLong(std::string_view key, std::int64_t d) override { return Current().GetLong(key, d); }
    void SetLong(std::string_view key, std::int64_t v) override { Current().SetLong(key, v); }
    float GetFloat(std::string_view key) override { return Current().GetFloat(key); }
    float GetFloat(std::string_view key, float d) override { return Current().GetFloat(key, d); }
    void SetFloat(std::string_view key, float v) override { Current().SetFloat(key, v); }
    double GetDouble(std::string_view key) override { return Current().GetDouble(key); }
    double GetDouble(std::string_view key, double d) override { return Current().GetDouble(key, d); }
    void SetDouble(std::string_view key, double v) override { Current().SetDouble(key, v); }
    std::string GetString(std::string_view key) override { return Current().GetString(key); }
    std::string GetString(std::string_view key, std::string_view d) override {
        return Current().GetString(key, d);
    }
    void SetString(std::string_view key, std::string_view v) override { Current().SetString(key, v); }
    DateTimeOffset GetDate(std::string_view key) override { return Current().GetDate(key); }
    DateTimeOffset GetDate(std::string_view key, const DateTimeOffset& d) override {
        return Current().GetDate(key, d);
    }
    void SetDate(std::string_view key, const DateTimeOffset& v) override { Current().SetDate(key, v); }

private:
    // The single way to the current save for the key-value calls, so each of them throws
    // std::logic_error when none is set instead of dereferencing null.
    ISave& Current() {
        if (current_ == nullptr) {
            throw std::logic_error("no current save");
        }
        return *current_;
    }

    std::map<std::string, std::shared_ptr<ISave>> saves_;
    std::shared_ptr<ISave> current_;
    std::vector<CurrentSaveChangedCallback> callbacks_;
};

} // namespace Ostrel::test
