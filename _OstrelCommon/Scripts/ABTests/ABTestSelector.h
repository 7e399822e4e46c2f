#pragma once

#include "Engine/Assets/Asset.h"
#include "_OstrelCommon/Scripts/ABTests/ConfigVariant.h"
#include "_OstrelCommon/Scripts/ABTests/IAbTestGroupProvider.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DeviceKeyValueStore;
class Log;
class Random;
} // namespace engine

namespace Ostrel::Common {

// Chooses the player's cohort and keeps it in the device store: a new
// installation draws one of the variants or "Default" with equal chances;
// later starts keep the stored cohort while it still names a variant (or is
// "Default"), and fall back to "Default" for good otherwise.
class ABTestSelector final : public IAbTestGroupProvider {
public:
    // The keys keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr const char* TestGroupKey = "osl.abTestGroup";
    static constexpr const char* DefaultGroupKey = "Default";
    // NOLINTEND(readability-identifier-naming)
    static constexpr std::string_view kLogSource = "ABTestSelector";

    using Variants = std::vector<engine::AssetRef<ConfigVariant>>;

    // Without a provider, the selector's own rule proposes the cohort.
    ABTestSelector(engine::DeviceKeyValueStore& store, engine::Random& random, engine::Log& log,
                   IAbTestGroupProvider* provider = nullptr);

    // The cohort of this run, stored and flushed at once.
    std::string GetCohort(const Variants& variants);
    // The stored cohort, "Default" when none is stored.
    std::string CurrentCohort() const;
    bool HasCurrentCohort() const;

    std::string GetAbTestGroup() override;
    std::string PickNewCohort(const Variants& variants);
    static bool CohortExists(std::string_view name, const Variants& variants);
    bool IsNewInstallation() const;

    engine::DeviceKeyValueStore& store() const { return _store; }

private:
    engine::DeviceKeyValueStore& _store;
    engine::Random& _random;
    engine::Log& _log;
    IAbTestGroupProvider* _groupProvider;
    Variants _availableVariants;
};

} // namespace Ostrel::Common
