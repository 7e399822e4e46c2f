/*
 * Test doubles for the two providers a storage service depends on: one keeps save records in
 * memory, the other reports a user id that a test can set. Records are copied on the way in
 * through Save and on the way out through FetchSaves, so later edits by the caller do not reach
 * what is stored. A test sets the public failure switches before the call that should fail, and
 * afterwards reads the name lists to see which saves and removals succeeded, in order.
 */
#pragma once

#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"
#include "Sources/Features/Saves/Providers/IStorageProvider.h"
#include "Sources/Features/Saves/Providers/IStorageUserProvider.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::test {

// A provider that keeps copies of what it was given, as storage would, and
// fails where a test says. Saved records get the tags "<prefix>1", "<prefix>2" ...
class FakeStorageProvider final : public IStorageProvider {
public:
    // Different prefixes let a test with two providers tell from a tag which one saved the record.
    explicit FakeStorageProvider(std::string tagPrefix = "tag-")
        : tagPrefix_(std::move(tagPrefix)) {}

    // Names whose save throws SaveFailedException, and names whose save
    // throws another error.
    std::set<std::string> failSaveFailed;
    // Checked after failSaveFailed, so a name in both sets throws SaveFailedException.
    std::set<std::string> failOther;
    bool failFetch = false;
    std::vector<std::string> savedNames;
    std::vector<std::string> removedNames;

    // Results come in name order, because the map is sorted. Each is a clone with a change count
    // of zero, as a record fresh from storage would have.
    std::vector<std::shared_ptr<ISave>> FetchSaves(std::string_view user) override {
        if (failFetch) {
            throw SavesFetchFailedException(std::string(user), "injected", nullptr);
        }
        std::vector<std::shared_ptr<ISave>> result;
        for (const auto& [name, stored] : stored_) {
            if (stored->User() == user) {
                result.push_back(stored->Clone());
            }
        }
        return result;
    }

    // Both failure checks come first, so a failed save leaves the caller's tag, the stored copy,
    // the tag counter and savedNames as they were.
    void Save(const std::shared_ptr<ISave>& save) override {
        if (failSaveFailed.contains(save->Name())) {
            throw SaveFailedException(save->User(), save->Name(), "injected", nullptr);
        }
        if (failOther.contains(save->Name())) {
            throw std::runtime_error("injected failure saving " + save->Name());
        }
        // The tag is set on the caller's own record, so the caller sees it as soon as Save
        // returns.
        save->ChangeTag(tagPrefix_ + std::to_string(++tags_));
        // Rebuilt type by type, because the interface gives access to values just through its
        // entry maps; a value type added to SaveEntries needs a loop here too.
        auto copy = std::make_shared<DictionarySave>(save->User(), save->Name());
        const SaveEntries entries = save->GetAllSaveEntries();
        for (const auto& [key, value] : entries.BoolEntries)
            copy->SetBool(key, value);
        for (const auto& [key, value] : entries.IntEntries)
            copy->SetInt(key, value);
        for (const auto& [key, value] : entries.LongEntries)
            copy->SetLong(key, value);
        for (const auto& [key, value] : entries.FloatEntries)
            copy->SetFloat(key, value);
        for (const auto& [key, value] : entries.DoubleEntries)
            copy->SetDouble(key, value);
        for (const auto& [key, value] : entries.StringEntries)
            copy->SetString(key, value);
        for (const auto& [key, value] : entries.DateTimeEntries)
            copy->SetDate(key, value);
        // Records are keyed by name alone, so saving the same name for another user replaces the
        // first one.
        stored_[save->Name()] = copy;
        savedNames.push_back(save->Name());
    }

    void Remove(const std::shared_ptr<ISave>& save) override {
        // erase returns how many entries it removed, so zero means the name was not held. Nothing
        // is added to removedNames in that case.
        if (!stored_.erase(save->Name())) {
            throw SaveNotFoundException(save->User(), save->Name(), "not held");
        }
        removedNames.push_back(save->Name());
    }

    // What storage holds for a name, or none.
    std::shared_ptr<DictionarySave> Stored(const std::string& name) const {
        // The stored object itself is returned, not a clone, so a change made through it shows up
        // in later fetches.
        const auto found = stored_.find(name);
        return found != stored_.end() ? found->second : nullptr;
    }
    // Seeds storage without going through Save: no tag is given, no name is recorded and no
    // failure switch applies. The record is kept without copying, so a caller that holds on to its
    // pointer shares it with the provider.
    void Put(std::shared_ptr<DictionarySave> save) {
        save->ResetDirtyCount();
        stored_[save->Name()] = std::move(save);
    }

private:
    std::string tagPrefix_;
    int tags_ = 0;
    std::map<std::string, std::shared_ptr<DictionarySave>> stored_;
};

class FixedUserProvider final : public IStorageUserProvider {
public:
    std::string user = "DummyUserId";
    // Listeners are dropped, so assigning a new user takes effect at the next GetStorageUserId
    // call and notifies nobody.
    void RegisterStorageUserChangeListener(StorageUserChangeCallback) override {}
    void UnregisterStorageUserChangeListener(StorageUserChangeCallback) override {}
    std::string GetStorageUserId() override { return user; }
};

} // namespace Ostrel::test
