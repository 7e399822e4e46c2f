/*
 * Forwards ISave calls to the copies of a save by fixed routes: one copy answers a read, chosen
 * differently for data and for metadata, and a write reaches whichever copies exist. Two counts
 * are kept apart: DirtyCount covers changes not yet saved, LocalDirtyCount those the cloud still
 * lacks. Nothing here touches storage or decides which copy wins; CloudStorageService does both.
 */
#include "Sources/Features/Saves/Services/CloudSave.h"

#include "Sources/Features/Saves/Data/SaveConsts.h"

#include <algorithm>

namespace Ostrel {

CloudSave::CloudSave(std::string user, std::string name, std::shared_ptr<ISave> cloud,
                     std::shared_ptr<ISave> local)
    : _user(std::move(user))
    , _name(std::move(name))
    , _cloud(std::move(cloud))
    , _local(std::move(local)) {}

// Judged by presence alone: two copies give Okay even when their contents differ or the pair is
// conflicted. Whether they agree is worked out in CloudStorageService::Sync.
CloudSave::Status CloudSave::GetStatus() const {
    if (_cloud && _local) {
        return Status::Okay;
    }
    if (_local) {
        return Status::LocalOnly;
    }
    return _cloud ? Status::CloudOnly : Status::Empty;
}

// Kept as an entry of the local copy, so it is written with that copy and can tell a later fetch
// that the cloud is behind. Without a local copy it reads 0 and the setter does nothing.
int CloudSave::LocalDirtyCount() {
    return _local ? _local->GetInt(SaveConsts::LocalDirtyCountKey, 0) : 0;
}

void CloudSave::LocalDirtyCount(int value) {
    if (_local) {
        _local->SetInt(SaveConsts::LocalDirtyCountKey, value);
    }
}

std::string CloudSave::LocalLastSyncedChangeTag() {
    return _local ? _local->GetString(SaveConsts::LocalLastSyncedChangeTagKey) : std::string();
}

void CloudSave::LocalLastSyncedChangeTag(std::string_view value) {
    if (_local) {
        _local->SetString(SaveConsts::LocalLastSyncedChangeTagKey, value);
    }
}

// Asks the cloud copy alone, with no fallback as in ChangeTag: a local tag returned here would
// make Sync compare the device with itself.
std::string CloudSave::CloudChangeTag() {
    return _cloud ? _cloud->ChangeTag() : std::string();
}

// Writes go to both copies, so adding the counts would count a change twice: 3 and 3 give 3, and 0
// and 2 give 2.
int CloudSave::DirtyCount() const {
    return std::max(_cloud ? _cloud->DirtyCount() : 0, _local ? _local->DirtyCount() : 0);
}

void CloudSave::Clear() {
    ForBoth([](ISave& save) { save.Clear(); });
}

void CloudSave::DeleteKey(std::string_view key) {
    ForBoth([&](ISave& save) { save.DeleteKey(key); });
}

// The choice is made per copy, not per key: while a local copy exists, a key that only the cloud
// copy holds is not looked up there. The other typed getters work the same way.
bool CloudSave::GetBool(std::string_view key, bool defaultValue) {
    return Reader() ? Reader()->GetBool(key, defaultValue) : defaultValue;
}
void CloudSave::SetBool(std::string_view key, bool newValue) {
    ForBoth([&](ISave& save) { save.SetBool(key, newValue); });
}
std::int32_t CloudSave::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Reader() ? Reader()->GetInt(key, defaultValue) : defaultValue;
}
void CloudSave::SetInt(std::string_view key, std::int32_t newValue) {
    ForBoth([&](ISave& save) { save.SetInt(key, newValue); });
}
std::int64_t CloudSave::GetLong(std::string_view key, std::int64_t defaultValue) {
    return Reader() ? Reader()->GetLong(key, defaultValue) : defaultValue;
}
void CloudSave::SetLong(std::string_view key, std::int64_t newValue) {
    ForBoth([&](ISave& save) { save.SetLong(key, newValue); });
}
float CloudSave::GetFloat(std::string_view key, float defaultValue) {
    return Reader() ? Reader()->GetFloat(key, defaultValue) : defaultValue;
}
void CloudSave::SetFloat(std::string_view key, float newValue) {
    ForBoth([&](ISave& save) { save.SetFloat(key, newValue); });
}
double CloudSave::GetDouble(std::string_view key, double defaultValue) {
    return Reader() ? Reader()->GetDouble(key, defaultValue) : defaultValue;
}
void CloudSave::SetDouble(std::string_view key, double newValue) {
    ForBoth([&](ISave& save) { save.SetDouble(key, newValue); });
}
std::string CloudSave::GetString(std::string_view key, std::string_view defaultValue) {
    return Reader() ? Reader()->GetString(key, defaultValue) : std::string(defaultValue);
}
void CloudSave::SetString(std::string_view key, std::string_view newValue) {
    ForBoth([&](ISave& save) { save.SetString(key, newValue); });
}
DateTimeOffset CloudSave::GetDate(std::string_view key, const DateTimeOffset& defaultValue) {
    return Reader() ? Reader()->GetDate(key, defaultValue) : defaultValue;
}
void CloudSave::SetDate(std::string_view key, const DateTimeOffset& newValue) {
    ForBoth([&](ISave& save) { save.SetDate(key, newValue); });
}

// Prefers the cloud copy, the reverse of the data getters, so with both copies present a date
// changed only in the local one does not show.
DateTimeOffset CloudSave::CreationDateTime() {
    return MetadataReader() ? MetadataReader()->CreationDateTime() : DateTimeOffset{};
}
void CloudSave::CreationDateTime(const DateTimeOffset& value) {
    CloudThenLocal([&](ISave& save) { save.CreationDateTime(value); });
}
DateTimeOffset CloudSave::LastModificationDateTime() {
    return MetadataReader() ? MetadataReader()->LastModificationDateTime() : DateTimeOffset{};
}
void CloudSave::LastModificationDateTime(const DateTimeOffset& value) {
    CloudThenLocal([&](ISave& save) { save.LastModificationDateTime(value); });
}
Version CloudSave::CreationVersion() {
    return MetadataReader() ? MetadataReader()->CreationVersion() : Version{};
}
void CloudSave::CreationVersion(const Version& value) {
    CloudThenLocal([&](ISave& save) { save.CreationVersion(value); });
}
Version CloudSave::LastModificationVersion() {
    return MetadataReader() ? MetadataReader()->LastModificationVersion() : Version{};
}
void CloudSave::LastModificationVersion(const Version& value) {
    CloudThenLocal([&](ISave& save) { save.LastModificationVersion(value); });
}

std::string CloudSave::ChangeTag() {
    if (_cloud) {
        std::string tag = _cloud->ChangeTag();
        // An empty tag counts as none, so a cloud copy that has not been given one yet does not
        // hide the local tag.
        if (!tag.empty()) {
            return tag;
        }
    }
    return _local ? _local->ChangeTag() : std::string();
}

void CloudSave::ChangeTag(std::string_view value) {
    CloudThenLocal([&](ISave& save) { save.ChangeTag(value); });
}

void CloudSave::ResetDirtyCount() {
    CloudThenLocal([](ISave& save) { save.ResetDirtyCount(); });
}

SaveEntries CloudSave::GetAllSaveEntries() const {
    if (const ISave* reader = Reader()) {
        return reader->GetAllSaveEntries();
    }
    // Static, so the empty maps outlive the call for a result that refers to them. The braces
    // below fill SaveEntries by position, so the order has to match its members.
    static const SaveEntryMap<bool> bools;
    static const SaveEntryMap<std::int32_t> ints;
    static const SaveEntryMap<std::int64_t> longs;
    static const SaveEntryMap<float> floats;
    static const SaveEntryMap<double> doubles;
    static const SaveEntryMap<std::string> strings;
    static const SaveEntryMap<DateTimeOffset> dates;
    return {bools, ints, longs, floats, doubles, strings, dates};
}

// A missing copy stays missing, so GetStatus gives the same answer for the clone.
std::shared_ptr<ISave> CloudSave::Clone() const {
    return std::make_shared<CloudSave>(_user, _name, _cloud ? _cloud->Clone() : nullptr,
                                       _local ? _local->Clone() : nullptr);
}

} // namespace Ostrel
