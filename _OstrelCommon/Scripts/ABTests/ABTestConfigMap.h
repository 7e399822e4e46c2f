#pragma once

#include "Engine/Assets/Fields.h"
#include "_OstrelCommon/Scripts/ABTests/ConfigVariant.h"
#include "_OstrelCommon/Scripts/ABTests/GameConfiguration.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {

namespace Common {
class ABTestSelector;
}

// The default configuration set and the variants that override parts of it,
// one per cohort other than "Default".
class ABTestConfigMap : public engine::Asset {
public:
    static constexpr const char* kDebugCohortKey = "osl.debugCohort";

    bool forceDefault = false;
    engine::AssetRef<GameConfiguration> defaultConfig;
    std::vector<engine::AssetRef<ConfigVariant>> variants;

    static void DescribeFields(engine::FieldTable<ABTestConfigMap>& fields) {
        fields.Add("forceDefault", &ABTestConfigMap::forceDefault, "every player gets the default set");
        fields.Add("defaultConfig", &ABTestConfigMap::defaultConfig);
        fields.Add("variants", &ABTestConfigMap::variants);
    }

    // Must run before the other operations; the map keeps the selector alive.
    void Init(std::shared_ptr<Common::ABTestSelector> selector);

    // The set of the player's cohort: the default set itself when
    // forceDefault is on (no cohort is chosen then), else the merge.
    std::shared_ptr<GameConfiguration> GetGameConfig();
    // The merge of the current variant, whatever forceDefault says.
    std::shared_ptr<GameConfiguration> GetGameConfiguration();
    // The variant named by the cohort, or null ("Default", an unknown name).
    ConfigVariant* CurrentVariant();
    // A tester's override when one is stored, else the selector's cohort.
    std::string GetCohortName();
    // The default set itself without a variant; otherwise a named copy in
    // which each override replaces the first entry of exactly its type.
    std::shared_ptr<GameConfiguration> MergeVariant(const ConfigVariant* variant) const;

private:
    std::shared_ptr<Common::ABTestSelector> _selector;
};

} // namespace Ostrel
