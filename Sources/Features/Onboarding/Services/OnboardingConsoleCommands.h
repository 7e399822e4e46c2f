#pragma once

#include "Engine/Console/Console.h"

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace Ostrel {

class IStorageService;
class OnboardingService;
class TutorialBrain;

// Developer console commands of the tutorials, registered on construction.
class OnboardingConsoleCommands {
public:
    OnboardingConsoleCommands(IStorageService& storageService, OnboardingService& onboardingService,
                              engine::Runtime& runtime, engine::Console& console);

    // Runs the tutorial of the key with no completion, running or
    // current-tutorial check and no clock freeze.
    std::string TutorialRun(const std::string& key);
    // One line a tutorial: its key and whether it is completed.
    std::string TutorialsList();
    void TutorialReset(const std::string& key);
    void TutorialResetAll();

private:
    std::vector<TutorialBrain*> Brains() const;

    IStorageService& _storageService;
    OnboardingService& _onboardingService;
    engine::Runtime& _runtime;
    std::vector<engine::Console::Registration> _registrations;
};

} // namespace Ostrel
