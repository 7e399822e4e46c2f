/*
 * Keeps a user's saves on the device and in the cloud, as pairs held in _pairs by save name.
 * FetchSaves has to come first: it fills the pairs and, if the cloud answered, lets Resolve copy
 * them up or down. Save and CreateNew throw until the local fetch has succeeded. Where both sides
 * are written, the cloud goes first, because the local copy must record the tag that write
 * produced. During Save a cloud failure is only logged and counted as unsynced, while a device
 * failure reaches the caller.
 */
#include "Sources/Features/Saves/Services/CloudStorageService.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Exceptions/MultiSaveErrors.h"
#include "Sources/Features/Saves/Providers/IStorageProvider.h"
#include "Sources/Features/Saves/Providers/IStorageUserProvider.h"
#include "Sources/Features/Saves/Services/LocalStorageService.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Ostrel {
// Answers from the flag alone and changes nothing in the pair. Sync raises the flag just before
// asking, so with this resolver a conflict found there stays open.
bool CloudSaveConflictResolver::TryAutoResolveConflict(CloudSave& save) {
    return !save.IsConflicted;
}

CloudStorageService::CloudStorageService(std::shared_ptr<IStorageProvider> cloudProvider,
                                         std::shared_ptr<IStorageProvider> localProvider,
                                         std::shared_ptr<IStorageUserProvider> userProvider,
                                         std::shared_ptr<ICloudSaveConflictResolver> resolver,
                                         SaveStamp stamp, engine::Log& log)
    : _cloudProvider(std::move(cloudProvider))
    , _localProvider(std::move(localProvider))
    , _userProvider(std::move(userProvider))
    , _resolver(std::move(resolver))
    , _stamp(std::move(stamp))
    , _log(log) {
    if (!_cloudProvider || !_localProvider || !_userProvider || !_resolver) {
        throw std::invalid_argument(
            "CloudStorageService needs both providers, a user provider and a resolver");
    }
}

std::string CloudStorageService::User() {
    return _userProvider->GetStorageUserId();
}

// Before a local fetch the pairs say nothing about what the device holds, and CreateNew could miss
// a stored save of the same name.
void CloudStorageService::RequireFetched(const char* operation) {
    if (!_localFetched) {
        throw SavesNotFetchedException(User(), operation);
    }
}

std::vector<std::shared_ptr<ISave>> CloudStorageService::GetSaves() {
    std::vector<std::shared_ptr<ISave>> saves;
    for (const auto& [name, pair] : _pairs) {
        saves.push_back(pair);
    }
    return saves;
}

std::vector<std::shared_ptr<CloudSave>> CloudStorageService::GetCloudSaves() {
    std::vector<std::shared_ptr<CloudSave>> saves;
    for (const auto& [name, pair] : _pairs) {
        saves.push_back(pair);
    }
    return saves;
}

// Prefers a save that is on this device over a newer one that is not: if the latest pair is cloud
// only and the second latest has a local copy, the second is returned. The latest is taken when
// none has a local copy, and a single pair is returned without that check. The stable sort leaves
// equally recent pairs in map order.
std::shared_ptr<CloudSave> CloudStorageService::GetLatestCloudSave() {
    if (_pairs.empty()) {
        return nullptr;
    }
    if (_pairs.size() == 1) {
        return _pairs.begin()->second;
    }
    std::vector<std::shared_ptr<CloudSave>> sorted = GetCloudSaves();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return IsModifiedLater(*a, *b); });
    const auto withLocal =
        std::find_if(sorted.begin(), sorted.end(), [](const auto& pair) { return pair->Local(); });
    return withLocal != sorted.end() ? *withLocal : sorted.front();
}

std::shared_ptr<CloudSave>& CloudStorageService::PairFor(const std::shared_ptr<ISave>& record) {
    auto found = _pairs.find(record->Name());
    if (found == _pairs.end()) {
        found = _pairs
                    .emplace(record->Name(),
                             std::make_shared<CloudSave>(record->User(), record->Name(), nullptr, nullptr))
                    .first;
    }
    return found->second;
}

void CloudStorageService::FetchSaves() {
    const std::string user = User();
    std::vector<std::shared_ptr<ISave>> cloudRecords;
    bool cloudFetched = true;
    try {
        cloudRecords = _cloudProvider->FetchSaves(user);
    } catch (...) {
        // Noted, not rethrown, so the local list is still fetched. The flag also keeps Resolve
        // from running: it would take the empty cloud list to mean that new pairs are local only,
        // and copy them up.
        cloudFetched = false;
        _log.Error(kLogSource,
                   "the cloud saves could not be fetched ({}); playing on with the saves of this device, "
                   "copying nothing",
                   ErrorMessageOf(std::current_exception()));
    }
    std::vector<std::shared_ptr<ISave>> localRecords;
    try {
        localRecords = _localProvider->FetchSaves(user);
    } catch (...) {
        // The pairs have not been touched yet. Clearing the flag makes Save and CreateNew throw
        // until a later fetch succeeds.
        _localFetched = false;
        throw SavesFetchFailedException(user, "Local saves fetch failed.", std::current_exception());
    }
    // A pair with changes not yet saved keeps its copies: taking the stored
    // ones would throw those changes away.
    std::set<std::string, std::less<>> keep;
    for (const auto& [name, pair] : _pairs) {
        if (pair->DirtyCount() != 0) {
            _log.Warning(kLogSource, "save '{}' has changes not yet saved; its stored copies are not taken",
                         name);
            keep.insert(name);
        }
    }
    for (const auto& record : cloudRecords) {
        if (!keep.contains(record->Name())) {
            PairFor(record)->Cloud(record);
        }
    }
    for (const auto& record : localRecords) {
        if (!keep.contains(record->Name())) {
            PairFor(record)->Local(record);
        }
    }
    _localFetched = true;
    _cloudReachable = cloudFetched;
    if (cloudFetched) {
        Resolve();
    }
}

void CloudStorageService::Resolve() {
    for (const auto& [name, pair] : _pairs) {
        // A SaveFailedException costs only its own pair, and the loop goes on to the next. Another
        // exception type ends the loop and leaves FetchSaves.
        try {
            switch (pair->GetStatus()) {
            case CloudSave::Status::Okay:
                Sync(*pair);
                break;
            case CloudSave::Status::LocalOnly:
                CopyLocalToCloud(*pair);
                break;
            case CloudSave::Status::CloudOnly:
                CopyCloudToLocal(*pair);
                break;
            case CloudSave::Status::Empty:
                break;
            }
        } catch (const SaveFailedException& failure) {
            _log.Warning(kLogSource, "save '{}' could not be brought into agreement: {}", name,
                         failure.what());
        }
    }
}

// Two questions decide the direction: has the cloud's tag moved since the last sync, and does the
// local copy hold changes the cloud lacks? With last synced tag "a", cloud tag "a" and count 0
// nothing is done; with count 3 the local copy goes up. With cloud tag "b" and count 0 the cloud
// copy comes down; with count 3 both sides changed, which is a conflict.
void CloudStorageService::Sync(CloudSave& pair) {
    const bool tagsAgree = pair.LocalLastSyncedChangeTag() == pair.CloudChangeTag();
    const bool localChanged = pair.LocalDirtyCount() != 0;
    if (tagsAgree && !localChanged) {
        return;
    }
    if (tagsAgree) {
        CopyLocalToCloud(pair);
        pair.IsConflicted = false;
        return;
    }
    if (!localChanged) {
        CopyCloudToLocal(pair);
        pair.IsConflicted = false;
        return;
    }
    pair.IsConflicted = true;
    // The order of the two conditions matters: the cloud is written only after the resolver has
    // agreed, so an unsettled conflict leaves it as it is. If the write fails, the flag stays up
    // and Save keeps to the local copy.
    if (_resolver->TryAutoResolveConflict(pair) && TryWriteCloud(pair, "settling a conflict")) {
        MarkLocalSynced(pair);
        _localProvider->Save(pair.Local());
        pair.IsConflicted = false;
        return;
    }
    _log.Warning(kLogSource,
                 "save '{}' changed on this device and in the cloud; only its local copy is written "
                 "until the conflict is settled",
                 pair.Name());
}

// Belongs after the cloud write, which gives the tag, and before the local write, or the new tag
// and the zero count would exist only in memory.
void CloudStorageService::MarkLocalSynced(CloudSave& pair) {
    pair.LocalLastSyncedChangeTag(pair.CloudChangeTag());
    pair.LocalDirtyCount(0);
}

// Turns a cloud failure into false, on which callers must not mark the pair synced. It leaves
// _cloudReachable as it was, so the next Save tries the cloud again.
bool CloudStorageService::TryWriteCloud(CloudSave& pair, const char* what) {
    if (!pair.Cloud()) {
        return false;
    }
    try {
        _cloudProvider->Save(pair.Cloud());
        return true;
    } catch (...) {
        _log.Error(kLogSource,
                   "save '{}': {} in the cloud failed ({}); the pair stays unsynced and a later fetch "
                   "copies the local copy up",
                   pair.Name(), what, ErrorMessageOf(std::current_exception()));
        return false;
    }
}

// Adds to the stored count instead of replacing it: 2 changes left from an earlier save and 3 now
// give 5. At least 1 is added, so a save that missed the cloud leaves a trace.
void CloudStorageService::CountUnsynced(CloudSave& pair, int changes) {
    pair.LocalDirtyCount(pair.LocalDirtyCount() + std::max(changes, 1));
}

void CloudStorageService::CopyLocalToCloud(CloudSave& pair) {
    if (!pair.Local()) {
        return;
    }
    pair.Cloud(pair.Local()->Clone());
    // Marked synced only once the cloud holds it: otherwise the local copy
    // would take the cloud's older tag as its own and lose to it later.
    if (TryWriteCloud(pair, "copying the local copy up")) {
        MarkLocalSynced(pair);
        _localProvider->Save(pair.Local());
    }
}

void CloudStorageService::CopyCloudToLocal(CloudSave& pair) {
    if (!pair.Cloud()) {
        return;
    }
    // The clone replaces the whole local copy, so the marks are set afterwards; set earlier, they
    // would go with the old copy.
    pair.Local(pair.Cloud()->Clone());
    MarkLocalSynced(pair);
    _localProvider->Save(pair.Local());
}

void CloudStorageService::Save() {
    RequireFetched("saving");
    std::vector<std::exception_ptr> failures;
    for (const auto& [name, pair] : _pairs) {
        // Read before the pair is stamped, so the stamp cannot add to the number. A pair without
        // changes is skipped and keeps its modification date.
        const int changes = pair->DirtyCount();
        if (changes == 0) {
            continue;
        }
        try {
            _stamp.Modified(*pair);
            bool cloudWritten = false;
            if (pair->IsConflicted) {
                _log.Warning(kLogSource, "save '{}' is conflicted; only its local copy is written", name);
            } else if (_cloudReachable) {
                cloudWritten = TryWriteCloud(*pair, "writing the cloud copy");
            }
            if (cloudWritten) {
                MarkLocalSynced(*pair);
            } else {
                CountUnsynced(*pair, changes);
            }
            if (!pair->Local()) {
                throw SaveFailedException(pair->User(), name, "The save has no copy on this device.",
                                          nullptr);
            }
            _localProvider->Save(pair->Local());
            // Reached only when the device write went through. After a failure this reset is not
            // made, the error is collected, and the remaining pairs are still written before the
            // errors are thrown together.
            pair->ResetDirtyCount();
        } catch (...) {
            _log.Error(kLogSource, "save '{}' could not be written on this device: {}", name,
                       ErrorMessageOf(std::current_exception()));
            failures.push_back(std::current_exception());
        }
    }
    if (!failures.empty()) {
        throw AggregateSaveException("Couldn't save one or more saves.", std::move(failures));
    }
}

// Looks only among the pairs in memory, so the name must have come from FetchSaves or CreateNew.
void CloudStorageService::Load(std::string_view saveName) {
    const auto found = _pairs.find(saveName);
    if (found == _pairs.end()) {
        throw SaveNotFoundException(User(), std::string(saveName), {});
    }
    MakeCurrent(found->second);
}

// The pair enters _pairs last, so a failed write on either side does not list it. The new save is
// not made current; that takes a call to Load.
std::shared_ptr<ISave> CloudStorageService::CreateNew(std::string_view saveName) {
    RequireFetched("creating a save");
    const std::string user = User();
    const std::string name(saveName);
    if (_pairs.contains(saveName)) {
        throw SaveAlreadyExistsException(user, name, {});
    }
    // Without the cloud the save starts on the device alone; the next fetch
    // that reaches the cloud copies it up.
    auto pair = std::make_shared<CloudSave>(
        user, name, _cloudReachable ? std::make_shared<DictionarySave>(user, name) : nullptr,
        std::make_shared<DictionarySave>(user, name));
    _stamp.Created(*pair);
    // Gives the local copy its sync entries even when there is no cloud copy: an empty tag and the
    // count 0.
    MarkLocalSynced(*pair);
    _stamp.Modified(*pair);
    if (pair->Cloud()) {
        try {
            _cloudProvider->Save(pair->Cloud());
        } catch (...) {
            throw SaveFailedException(user, name,
                                      "Exception was thrown while saving a newly created save in cloud.",
                                      std::current_exception());
        }
        // The cloud copy has its first tag now; the local copy records it, so
        // the pair starts synced and a later unsynced change is copied up,
        // not taken for a conflict.
        MarkLocalSynced(*pair);
    }
    try {
        _localProvider->Save(pair->Local());
    } catch (...) {
        throw SaveFailedException(user, name,
                                  "Exception was thrown while saving a newly created save on device.",
                                  std::current_exception());
    }
    _pairs.emplace(name, pair);
    return pair;
}

void CloudStorageService::Remove(std::string_view saveName) {
    const auto found = _pairs.find(saveName);
    if (found == _pairs.end()) {
        throw SaveNotFoundException(User(), std::string(saveName), {});
    }
    // A counted copy, because the iterator is invalid after the erase and the pair is still
    // compared with the current save.
    const std::shared_ptr<CloudSave> pair = found->second;
    if (pair->Cloud()) {
        // If either provider throws, the pair stays listed and Remove can be called again with the
        // same name.
        _cloudProvider->Remove(pair->Cloud());
    }
    if (pair->Local()) {
        _localProvider->Remove(pair->Local());
    }
    _pairs.erase(found);
    if (GetCurrentSave() == pair) {
        UnloadCurrent();
    }
}

} // namespace Ostrel
