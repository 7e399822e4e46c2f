/*
 * Gives the developer console commands to run, list and reset tutorials. The constructor registers
 * four methods, and all but TutorialReset work on the brains that Brains finds in the runtime at
 * the moment of the call. Completion is reset by writing to storage directly, under the key that
 * OnboardingService reads.
 */
#include "Sources/Features/Onboarding/Services/OnboardingConsoleCommands.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTrigger.h"
#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

namespace Ostrel {

OnboardingConsoleCommands::OnboardingConsoleCommands(IStorageService& storageService,
                                                     OnboardingService& onboardingService,
                                                     engine::Runtime& runtime, engine::Console& console)
    : _storageService(storageService)
    , _onboardingService(onboardingService)
    , _runtime(runtime) {
    // The commands are bound to this object, so it has to stay alive while they can be called; the
    // registrations are held as long as it lives.
    _registrations.push_back(console.Register(
        "TutorialRun", this, &OnboardingConsoleCommands::TutorialRun,
        {.description = "Runs a tutorial by key, skipping every check", .argumentNames = {"key"}}));
    _registrations.push_back(console.Register("TutorialsList", this,
                                              &OnboardingConsoleCommands::TutorialsList,
                                              {.description = "Lists the tutorials and their completion"}));
    _registrations.push_back(
        console.Register("TutorialReset", this, &OnboardingConsoleCommands::TutorialReset,
                         {.description = "Marks a tutorial key as not completed", .argumentNames = {"key"}}));
    _registrations.push_back(console.Register("TutorialResetAll", this,
                                              &OnboardingConsoleCommands::TutorialResetAll,
                                              {.description = "Marks every tutorial as not completed"}));
}

// Searches again on each call and keeps no list, so the result follows the scenes that are loaded.
// Brains that are not initialised yet are left out, and the commands treat them as absent.
std::vector<TutorialBrain*> OnboardingConsoleCommands::Brains() const {
    std::vector<TutorialBrain*> brains;
    for (TutorialBrain* brain : _runtime.FindObjectsOfType<TutorialBrain>(true))
        if (brain->IsInitialized())
            brains.push_back(brain);
    return brains;
}

std::string OnboardingConsoleCommands::TutorialRun(const std::string& key) {
    for (TutorialBrain* brain : Brains()) {
        // Keys are compared exactly, and the first match ends the search, so if two brains share a
        // key only the first one found is run.
        if (brain->uniqueKey != key)
            continue;
        // The trigger comes from the brain's own object, as the run expects one even though no
        // trigger fired.
        brain->ProcessRunTutorial(brain->gameObject().GetComponent<TutorialTrigger>());
        return "running " + key;
    }
    return "no tutorial has the key " + key;
}

std::string OnboardingConsoleCommands::TutorialsList() {
    std::string out;
    for (TutorialBrain* brain : Brains()) {
        // The separator goes before each line but the first, so the text has no trailing break:
        // "a" completed and "b" not gives "a: completed", a break, "b: not completed".
        if (!out.empty())
            out += '\n';
        out += brain->uniqueKey + (brain->IsCompleted() ? ": completed" : ": not completed");
    }
    return out.empty() ? "no tutorials" : out;
}

// The key is not checked against the brains, so a tutorial whose scene is not loaded can be reset
// too. The prefix must match the one in IsTutorialFinished.
void OnboardingConsoleCommands::TutorialReset(const std::string& key) {
    _storageService.SetBool(std::string(SaveKeys::tutorialPrefix) + key, false);
}

void OnboardingConsoleCommands::TutorialResetAll() {
    for (TutorialBrain* brain : Brains())
        TutorialReset(brain->uniqueKey);
}

} // namespace Ostrel
