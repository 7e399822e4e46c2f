#include "Sources/Features/Saves/StorageInitializer.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

namespace Ostrel {

engine::Task<> StorageInitializer::Invoke() {
    try {
        _storage.FetchSaves();
    } catch (const std::exception& error) {
        _log.Warning(kLogSource, "fetching the saves failed: {}", error.what());
    } catch (...) {
        _log.Warning(kLogSource, "fetching the saves failed with a non-standard exception");
    }
    co_return; // the device-store service completes every operation inside the call
}

} // namespace Ostrel
