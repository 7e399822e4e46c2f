/*
 * Keeps the user's saves in a map by name and passes them to and from a storage provider.
 * FetchSaves fills the map and opens the way for Save and CreateNew, which refuse to run before it
 * has succeeded. Save then walks the map and writes the records whose change count is not zero.
 * The current save is held by the base class, so fetching and removing have to keep it in step
 * with the map.
 */
#include "Sources/Features/Saves/Services/LocalStorageService.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Exceptions/MultiSaveErrors.h"
#include "Sources/Features/Saves/Providers/IStorageProvider.h"
#include "Sources/Features/Saves/Providers/IStorageUserProvider.h"

#include <stdexcept>

namespace Ostrel {
namespace {

// Subtracts the offset to get an instant: 12:00 at +120 minutes becomes 10:00, equal to 10:00 at
// offset 0. The cast makes the multiplication run in 64 bits.
std::int64_t UtcTicks(const DateTimeOffset& value) {
    return value.ticks -
           static_cast<std::int64_t>(value.offsetMinutes) * 60 * DateTimeOffset::kTicksPerSecond;
}

} // namespace

bool IsModifiedLater(ISave& a, ISave& b) {
    return UtcTicks(a.LastModificationDateTime()) > UtcTicks(b.LastModificationDateTime());
}

LocalStorageService::LocalStorageService(std::shared_ptr<IStorageProvider> provider,
                                         std::shared_ptr<IStorageUserProvider> userProvider, SaveStamp stamp,
                                         engine::Log& log)
    : _provider(std::move(provider))
    , _userProvider(std::move(userProvider))
    , _stamp(std::move(stamp))
    , _log(log) {
    // Checked once here, because the other methods use both pointers without a test.
    if (!_provider || !_userProvider) {
        throw std::invalid_argument("LocalStorageService needs a storage provider and a user provider");
    }
}

std::string LocalStorageService::User() {
    return _userProvider->GetStorageUserId();
}

void LocalStorageService::RequireFetched(const char* operation) {
    if (!_fetched) {
        throw SavesNotFetchedException(User(), operation);
    }
}

std::vector<std::shared_ptr<ISave>> LocalStorageService::GetSaves() {
    std::vector<std::shared_ptr<ISave>> saves;
    saves.reserve(_saves.size());
    for (const auto& [name, save] : _saves) {
        saves.push_back(save);
    }
    return saves;
}

std::shared_ptr<ISave> LocalStorageService::GetLatestSave() {
    std::shared_ptr<ISave> latest;
    for (const auto& [name, save] : _saves) {
        // The comparison is strict, so among saves modified at the same instant the first in name
        // order wins.
        if (!latest || IsModifiedLater(*save, *latest)) {
            latest = save;
        }
    }
    return latest;
}

void LocalStorageService::FetchSaves() {
    std::vector<std::shared_ptr<ISave>> fetched;
    try {
        fetched = _provider->FetchSaves(User());
    } catch (...) {
        // A failed fetch also withdraws an earlier success, so Save and CreateNew refuse again
        // until a later fetch works. The saves already held stay as they are.
        _fetched = false;
        throw;
    }
    const std::shared_ptr<ISave> current = GetCurrentSave();
    std::shared_ptr<ISave> replacement;
    for (auto& save : fetched) {
        const auto held = _saves.find(save->Name());
        if (held == _saves.end()) {
            std::string name = save->Name();
            _saves.emplace(std::move(name), std::move(save));
            continue;
        }
        if (held->second->DirtyCount() != 0) {
            // Taking the stored copy would throw away changes not yet written.
            _log.Warning(kLogSource, "save '{}' has changes not yet saved; its stored copy is not taken",
                         held->first);
            continue;
        }
        if (held->second == current) {
            // Copied before the next statement moves the pointer out of the fetched list.
            replacement = save;
        }
        held->second = std::move(save);
    }
    _fetched = true;
    // Left until the whole map is updated and the fetched flag is set, so a callback told of the
    // change sees the finished state.
    if (replacement) {
        MakeCurrent(replacement);
    }
}

void LocalStorageService::Save() {
    RequireFetched("saving");
    std::vector<std::exception_ptr> failures;
    for (const auto& [name, save] : _saves) {
        if (save->DirtyCount() == 0) {
            continue;
        }
        try {
            // The order matters: stamping first puts the new time into what is written, and the
            // count is reset only once the write has returned, so a throw skips the reset.
            _stamp.Modified(*save);
            _provider->Save(save);
            save->ResetDirtyCount();
        } catch (...) {
            // Its changes stay counted, so the next Save writes them again.
            _log.Error(kLogSource, "save '{}' could not be written: {}", name,
                       ErrorMessageOf(std::current_exception()));
            failures.push_back(std::current_exception());
        }
    }
    if (!failures.empty()) {
        throw AggregateSaveException("Couldn't save one or more saves.", std::move(failures));
    }
}

// Does not ask for a successful fetch, so saves held from before a failed one can still be made
// current.
void LocalStorageService::Load(std::string_view saveName) {
    const auto found = _saves.find(saveName);
    if (found == _saves.end()) {
        throw SaveNotFoundException(User(), std::string(saveName), {});
    }
    MakeCurrent(found->second);
}

std::shared_ptr<ISave> LocalStorageService::CreateNew(std::string_view saveName) {
    // Before a fetch the map lacks the names already in storage, and the check below would miss
    // them.
    RequireFetched("creating a save");
    const std::string user = User();
    const std::string name(saveName);
    if (_saves.contains(saveName)) {
        throw SaveAlreadyExistsException(user, name, {});
    }
    auto save = std::make_shared<DictionarySave>(user, name);
    _stamp.Created(*save);
    _stamp.Modified(*save);
    try {
        _provider->Save(save);
    } catch (...) {
        throw SaveFailedException(user, name,
                                  "Exception was thrown while saving a newly created save on device.",
                                  std::current_exception());
    }
    // Entered only after the write succeeded, so a failed creation leaves no entry and the name
    // can be tried again.
    _saves.emplace(name, save);
    return save;
}

void LocalStorageService::Remove(std::string_view saveName) {
    const auto found = _saves.find(saveName);
    if (found == _saves.end()) {
        throw SaveNotFoundException(User(), std::string(saveName), {});
    }
    _provider->Remove(found->second);
    // Worked out before the erase, which makes the iterator invalid. The save is then out of the
    // map by the time UnloadCurrent runs.
    const bool wasCurrent = GetCurrentSave() == found->second;
    _saves.erase(found);
    if (wasCurrent) {
        UnloadCurrent();
    }
}

} // namespace Ostrel
