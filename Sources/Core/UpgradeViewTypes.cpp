/*
 * Links the upgrade views and the collectable widget to scene data by registering each component
 * class under a string name. It has to run before a scene that uses these names is loaded.
 */
#include "Sources/Core/UpgradeViewTypes.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/SagaMap/Collectables/LevelDependentCollectables.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradePanel.h"
#include "Sources/Features/Units/Views/ShowUnitUpgradeOnBasicThreshold.h"
#include "Sources/Features/Upgrades/Views/SimpleUpgradeButtons.h"
#include "Sources/Features/Upgrades/Views/SimpleUpgradeLabels.h"

namespace Ostrel {

void RegisterUpgradeViewComponents(engine::ComponentRegistry& components) {
    // Each string is the key written in scene data and is independent of the C++ name. When a
    // class is renamed, its string must stay as it is, or existing scenes no longer match it.
    components.Register<UnitUpgradePanel>("UnitUpgradePanel");
    components.Register<ShowUnitUpgradeOnBasicThreshold>("ShowUnitUpgradeOnBasicThreshold");
    components.Register<SimpleUpgradeHealthButton>("SimpleUpgradeHealthButton");
    components.Register<SimpleUpgradeDamageButton>("SimpleUpgradeDamageButton");
    components.Register<SimpleUpgradeAttackSpeedButton>("SimpleUpgradeAttackSpeedButton");
    components.Register<SimpleUpgradeHealthLabel>("SimpleUpgradeHealthLabel");
    components.Register<SimpleBaseDamageUpgradeLabel>("SimpleBaseDamageUpgradeLabel");
    components.Register<SimpleAttackSpeedUpgradeLabel>("SimpleAttackSpeedUpgradeLabel");
    components.Register<SimpleUpgradeAnimationBehaviour>("SimpleUpgradeAnimationBehaviour");
    components.Register<CollectableWidget>("CollectableWidget");
}

} // namespace Ostrel
