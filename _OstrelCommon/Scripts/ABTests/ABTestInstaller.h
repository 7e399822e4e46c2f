#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Di/Installer.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestConfigMap.h"

namespace Ostrel::Common {

// Chooses the player's cohort once per start and binds, in its container,
// the selector, the map, the cohort's configuration set and each of the set's
// assets under its own concrete class (queued for injection), then the AB
// console commands. Needs the device store, the service random source, the
// config binder, the console, the scene manager and the runtime bound above.
class ABTestInstaller : public engine::Asset, public engine::Installer {
public:
    engine::AssetRef<ABTestConfigMap> configMap;

    static void DescribeFields(engine::FieldTable<ABTestInstaller>& fields) {
        fields.Add("configMap", &ABTestInstaller::configMap);
    }

    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel::Common
