/*
 * Assembles the feature by adding its systems in a deliberate sequence: initial values, then the
 * rules between modes, level and profile, then the renderer, then storage. The preset selection
 * stands ahead of resolution scaling, which leaves reporting a missing preset to it. Keep the save
 * systems last, behind those that still alter the values they write.
 */
#include "Sources/Features/Quality/Systems/QualitySystem.h"

#include "Sources/Features/Quality/Systems/QualitySystems.h"

#include <memory>

namespace Ostrel {

QualitySystem::QualitySystem(Contexts& contexts)
    : InjectableFeature("QualitySystem") {
    Add(std::make_unique<InitializeQualityLevelSystem>(contexts));
    Add(std::make_unique<EnergySaveModeDisableOnProMotionModeSystem>(contexts));
    Add(std::make_unique<InitializeEnergySaveModeSystem>(contexts));
    Add(std::make_unique<InitializeProMotionModeSystem>(contexts));
    Add(std::make_unique<ChangeEnergySaveModeSystem>(contexts));
    Add(std::make_unique<ChangeQualityProfileSystem>(contexts));
    Add(std::make_unique<SetEngineQualitySettingsSystem>(contexts));
    Add(std::make_unique<ForceQualitySettingsOnLowerEndDevicesSystem>(contexts));
    Add(std::make_unique<ResolutionScalingSystem>(contexts));
    Add(std::make_unique<ChangeFramerateSystem>(contexts));
    Add(std::make_unique<SaveQualityLevelSystem>(contexts));
    Add(std::make_unique<SaveEnergySaveSystem>(contexts));
    Add(std::make_unique<SaveProMotionSystem>(contexts));
}

} // namespace Ostrel
