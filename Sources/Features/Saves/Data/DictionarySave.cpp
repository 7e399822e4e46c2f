/*
 * Implements the save operations that span several typed maps, and the metadata accessors, which
 * are plain entries under the reserved keys of SaveConsts. Dates go to the date map, versions and
 * the change tag to the string map, so clearing, deleting and listing treat them like other
 * values. Each of these writes adds to `_dirtyCount`, apart from setting the change tag.
 */
#include "Sources/Features/Saves/Data/DictionarySave.h"

#include "Sources/Features/Saves/Data/SaveConsts.h"

namespace Ostrel {
namespace {

// Gives the number of entries removed, 0 or 1, so that DeleteKey can add it to the change count.
// The map's transparent comparator lets the search use the view without building a string.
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
        // Overwriting is what lets the later map win for a key held in several; a plain insert
        // would keep the first.
        pairs.insert_or_assign(key, SaveValue(value));
    }
}

} // namespace

DictionarySave::DictionarySave(std::string user, std::string name)
    : _user(std::move(user))
    , _name(std::move(name)) {}

// Counts as one change however many entries it drops, and also when the save was already empty.
void DictionarySave::Clear() {
    _bools.clear();
    _ints.clear();
    _longs.clear();
    _floats.clear();
    _doubles.clear();
    _strings.clear();
    _dates.clear();
    ++_dirtyCount;
}

bool DictionarySave::HasKey(std::string_view key) {
    return _bools.contains(key) || _ints.contains(key) || _longs.contains(key) || _floats.contains(key) ||
           _doubles.contains(key) || _strings.contains(key) || _dates.contains(key);
}

// A key held as both an int and a string adds 2 to the count; an absent key adds 0.
void DictionarySave::DeleteKey(std::string_view key) {
    _dirtyCount += EraseKey(_bools, key) + EraseKey(_ints, key) + EraseKey(_longs, key) +
                   EraseKey(_floats, key) + EraseKey(_doubles, key) + EraseKey(_strings, key) +
                   EraseKey(_dates, key);
}

// Does not go through Get, which needs the default as a std::string: here that string is built
// only when the key is missing.
std::string DictionarySave::GetString(std::string_view key, std::string_view defaultValue) {
    const auto found = _strings.find(key);
    return found != _strings.end() ? found->second : std::string(defaultValue);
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
    // The default must itself be a version, because Version::FromString throws on text that holds
    // none.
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
    _strings.insert_or_assign(std::string(SaveConsts::ChangeTagKey), std::string(value));
}

SaveEntries DictionarySave::GetAllSaveEntries() const {
    return {_bools, _ints, _longs, _floats, _doubles, _strings, _dates};
}

SaveEntryMap<SaveValue> DictionarySave::GetAllKeyValuePairs() const {
    SaveEntryMap<SaveValue> pairs;
    CopyInto(pairs, _bools);
    CopyInto(pairs, _ints);
    CopyInto(pairs, _longs);
    CopyInto(pairs, _floats);
    CopyInto(pairs, _doubles);
    CopyInto(pairs, _strings);
    CopyInto(pairs, _dates);
    return pairs;
}

std::shared_ptr<ISave> DictionarySave::Clone() const {
    auto copy = std::make_shared<DictionarySave>(*this);
    // The copy constructor brings the count along with the maps, so it has to be zeroed here.
    copy->_dirtyCount = 0;
    return copy;
}

} // namespace Ostrel
