#pragma once

#include "Sources/Features/Saves/Services/IStorageService.h"

#include <string>
#include <string_view>

class Contexts;

namespace Ostrel {

class TutorialTarget;

// What other features ask of the tutorials (completion by key), and the
// registry of the scene objects the tutorials point at.
class OnboardingService {
public:
    static constexpr std::string_view kLogSource = "OnboardingService";

    // Without contexts only the completion query works.
    explicit OnboardingService(IStorageService& storage, Contexts* contexts = nullptr)
        : _storage(storage)
        , _contexts(contexts) {}
    OnboardingService(const OnboardingService&) = delete;
    OnboardingService& operator=(const OnboardingService&) = delete;
    virtual ~OnboardingService() = default;

    virtual bool IsTutorialFinished(std::string_view uniqueKey);

    void RegisterTutorialTarget(TutorialTarget& target);
    void UnregisterTutorialTarget(const TutorialTarget& target);
    void UnregisterTutorialTarget(std::string_view key);
    TutorialTarget* GetTutorialTarget(std::string_view key) const;
    bool IsTutorialTargetRegistered(const TutorialTarget& target) const;
    bool IsTutorialTargetRegistered(std::string_view key) const;
    bool ShouldCurrentTutorialActionAllowGameplayInput() const;

private:
    IStorageService& _storage;
    Contexts* _contexts;
};

} // namespace Ostrel
