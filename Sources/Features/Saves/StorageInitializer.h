#pragma once

#include "Sources/Core/BootOperations.h"

#include <string_view>

namespace engine {
class Log;
}

namespace Ostrel {

class IStorageService;

// The pre-boot step that fetches the saves the storage holds. A failure of
// the fetch is logged and dropped: it never stops start-up.
class StorageInitializer final : public IPreBootOperation {
public:
    static constexpr std::string_view kLogSource = "StorageInitializer";

    StorageInitializer(IStorageService& storage, engine::Log& log)
        : _storage(storage)
        , _log(log) {}

    engine::Task<> Invoke() override;

private:
    IStorageService& _storage;
    engine::Log& _log;
};

} // namespace Ostrel
