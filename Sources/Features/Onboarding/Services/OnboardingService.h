#pragma once

#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

#include <string>
#include <string_view>

namespace Ostrel {

// What other features ask of the tutorials. Until the tutorials run, a
// tutorial counts as finished when its stored flag says so.
class OnboardingService {
public:
    explicit OnboardingService(IStorageService& storage)
        : _storage(storage) {}
    virtual ~OnboardingService() = default;

    virtual bool IsTutorialFinished(std::string_view key) {
        return _storage.GetBool(std::string(SaveKeys::tutorialPrefix) + std::string(key), false);
    }

private:
    IStorageService& _storage;
};

} // namespace Ostrel
