/*
 * Registers the quality feature's asset types and scene components with the game's type
 * registries, each under a string name. The configuration goes through RegisterConfig, the profile
 * through the asset registry and the widgets and enablers through the component registry.
 */
#include "Sources/Features/Quality/QualityGameTypes.h"

#include "Sources/Core/GameTypes.h"
#include "Sources/Features/Quality/QualityConfig.h"
#include "Sources/Features/Quality/Views/QualityEnablers.h"
#include "Sources/Features/Quality/Views/QualitySwitchWidgets.h"

namespace Ostrel {

void RegisterQualityTypes(GameTypes& types) {
    types.RegisterConfig<QualityConfig>("QualityConfig");
    // The registered name is QualityProfile although the class is QualityProfileConfig; in C++,
    // QualityProfile is its base class.
    types.assets.Register<QualityProfileConfig>("QualityProfile");
    engine::ComponentRegistry& components = types.components;
    components.Register<QualitySwitchWidget>("QualitySwitchWidget");
    components.Register<EnergySaveModeSwitchWidget>("EnergySaveModeSwitchWidget");
    components.Register<ProMotionModeSwitchWidget>("ProMotionModeSwitchWidget");
    components.Register<EnableOnQualityLevel>("EnableOnQualityLevel");
    components.Register<ManualQualityProfileSelectionEnabler>("ManualQualityProfileSelectionEnabler");
    components.Register<QualityCameraChooser>("QualityCameraChooser");
}

} // namespace Ostrel
