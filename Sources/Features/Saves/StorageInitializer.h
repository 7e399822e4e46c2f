#pragma once

#include "Sources/Core/BootOperations.h"

namespace engine {
class Log;
}

namespace Ostrel {

class IStorageService;

// The pre-boot step that fetches the saves the storage holds. A failure of
// the fetch is logged and dropped: it never stops start-up.
class StorageInitializer final : public IPreBootOperation {
public:
    static constexpr const char* LogSource = "StorageInitializer";

    StorageInitializer(IStorageService& storage, engine::Log& log)
        : _storage(storage)
        , _log(log) {}

    engine::Task<> Invoke() override;

private:
    IStorageService& _storage;
    engine::Log& _log;
};

} // namespace Ostrel
