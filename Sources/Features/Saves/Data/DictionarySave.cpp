#include "Sources/Features/Saves/Data/DictionarySave.h"

#include "Sources/Features/Saves/Data/SaveConsts.h"

namespace Ostrel {
namespace {

template <typename T>
int EraseKey(SaveEntryMap<T>& map, std::string_view key) {
    const auto found = map.find(key);
    if (found == map.end()) {
        return 0;
    }
    map.erase(found);
    return 1;
}

template <typename T>
void CopyInto(SaveEntryMap<SaveValue>& pairs, const SaveEntryMap<T>& map) {
    for (const auto& [key, value] : map) {
        pairs.insert_or_assign(key, SaveValue(value));
    }
}

} // namespace

DictionarySave::DictionarySave(std::string user, std::string name)
    : user_(std::move(user))
    , name_(std::move(name)) {}

void DictionarySave::Clear() {
    bools_.clear();
    ints_.clear();
    longs_.clear();
    floats_.clear();
    doubles_.clear();
    strings_.clear();
    dates_.clear();
    ++dirtyCount_;
}

bool DictionarySave::HasKey(std::string_view key) {
    return bools_.contains(key) || ints_.contains(key) || longs_.contains(key) || floats_.contains(key) ||
           doubles_.contains(key) || strings_.contains(key) || dates_.contains(key);
}

void DictionarySave::DeleteKey(std::string_view key) {
    dirtyCount_ += EraseKey(bools_, key) + EraseKey(ints_, key) + EraseKey(longs_, key) +
                   EraseKey(floats_, key) + EraseKey(doubles_, key) + EraseKey(strings_, key) +
                   EraseKey(dates_, key);
}

std::string DictionarySave::GetString(std::string_view key, std::string_view defaultValue) {
    const auto found = strings_.find(key);
    return found != strings_.end() ? found->second : std::string(defaultValue);
}

DateTimeOffset DictionarySave::CreationDateTime() {
    return GetDate(SaveConsts::CreationDateTimeKey);
}
void DictionarySave::CreationDateTime(const DateTimeOffset& value) {
    SetDate(SaveConsts::CreationDateTimeKey, value);
}

DateTimeOffset DictionarySave::LastModificationDateTime() {
    return GetDate(SaveConsts::LastModificationDateTimeKey);
}
void DictionarySave::LastModificationDateTime(const DateTimeOffset& value) {
    SetDate(SaveConsts::LastModificationDateTimeKey, value);
}

Version DictionarySave::CreationVersion() {
    return Version::FromString(GetString(SaveConsts::CreationVersionKey, "0.0.0"));
}
void DictionarySave::CreationVersion(const Version& value) {
    SetString(SaveConsts::CreationVersionKey, value.AsString());
}

Version DictionarySave::LastModificationVersion() {
    return Version::FromString(GetString(SaveConsts::LastModificationVersionKey, "0.0.0"));
}
void DictionarySave::LastModificationVersion(const Version& value) {
    SetString(SaveConsts::LastModificationVersionKey, value.AsString());
}

std::string DictionarySave::ChangeTag() {
    return GetString(SaveConsts::ChangeTagKey);
}

void DictionarySave::ChangeTag(std::string_view value) {
    // The change tag marks a state; setting it is not itself a change.
    strings_.insert_or_assign(std::string(SaveConsts::ChangeTagKey), std::string(value));
}

SaveEntries DictionarySave::GetAllSaveEntries() const {
    return {bools_, ints_, longs_, floats_, doubles_, strings_, dates_};
}

SaveEntryMap<SaveValue> DictionarySave::GetAllKeyValuePairs() const {
    SaveEntryMap<SaveValue> pairs;
    CopyInto(pairs, bools_);
    CopyInto(pairs, ints_);
    CopyInto(pairs, longs_);
    CopyInto(pairs, floats_);
    CopyInto(pairs, doubles_);
    CopyInto(pairs, strings_);
    CopyInto(pairs, dates_);
    return pairs;
}

std::shared_ptr<ISave> DictionarySave::Clone() const {
    auto copy = std::make_shared<DictionarySave>(*this);
    copy->dirtyCount_ = 0;
    return copy;
}

} // namespace Ostrel
