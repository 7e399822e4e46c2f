#pragma once

#include "Sources/Features/Saves/Services/MultiSaveServiceBase.h"
#include "Sources/Features/Saves/Utils/SaveStamp.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Log;
}

namespace Ostrel {

class IStorageProvider;
class IStorageUserProvider;

// Several named saves of the current storage user, kept through one
// provider, one of them current. Every operation does its work inside the
// call and throws its failure. Writing (`Save`, `CreateNew`) is refused with
// SavesNotFetchedException until a fetch has succeeded.
class LocalStorageService final : public MultiSaveServiceBase {
public:
    static constexpr std::string_view kLogSource = "LocalStorageService";

    LocalStorageService(std::shared_ptr<IStorageProvider> provider,
                        std::shared_ptr<IStorageUserProvider> userProvider, SaveStamp stamp,
                        engine::Log& log);

    // In name order.
    std::vector<std::shared_ptr<ISave>> GetSaves() override;
    // The save modified last (by its instant, whatever its offset), or none.
    std::shared_ptr<ISave> GetLatestSave() override;

    // Enters each fetched record under its name, replacing one of the same
    // name unless that one has changes not yet saved (they are kept; the
    // current save follows its name, and CurrentSaveChanged tells it); saves
    // missing from the result stay.
    void FetchSaves() override;
    // Stamps and writes every changed record. A record whose write fails
    // keeps its change count, so the next Save writes it again; the others
    // are still written. Then throws AggregateSaveException ("Couldn't save
    // one or more saves.") holding each failure in walk order.
    void Save() override;
    // Throws SaveNotFoundException for an unknown name; calls
    // CurrentSaveChanged also when the save was current already.
    void Load(std::string_view saveName) override;
    // A new, stamped save, written at once but not made current. Throws
    // SaveAlreadyExistsException for a name in use and SaveFailedException
    // when the write fails.
    std::shared_ptr<ISave> CreateNew(std::string_view saveName) override;
    // Throws SaveNotFoundException for an unknown name; a provider failure
    // leaves the save in place.
    void Remove(std::string_view saveName) override;

    bool HasFetched() const { return _fetched; }

private:
    std::string User();
    void RequireFetched(const char* operation);

    std::shared_ptr<IStorageProvider> _provider;
    std::shared_ptr<IStorageUserProvider> _userProvider;
    SaveStamp _stamp;
    engine::Log& _log;
    std::map<std::string, std::shared_ptr<ISave>, std::less<>> _saves;
    bool _fetched = false;
};

// The later of two modification times, compared as instants.
bool IsModifiedLater(ISave& a, ISave& b);

} // namespace Ostrel
