/*
 * Ties each view class of a run to the text name under which scene data refers to it. The name is
 * a separate string, so a class can be renamed in C++ without touching the data, while a changed
 * string no longer matches scenes that use the old one. A new view of this kind needs its own line
 * here before scene data can name it.
 */
#include "Sources/Core/RunViewTypes.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/Combat/Views/CombatViews.h"
#include "Sources/Features/Enemies/Views/EnemyViews.h"
#include "Sources/Features/Levels/Views/ScoreLabel.h"
#include "Sources/Features/Resources/Views/ResourceLabels.h"
#include "Sources/Features/Resources/Views/ResourceParticleSpawnerBehaviour.h"
#include "Sources/Features/Resources/Views/ResourcePurchaseViews.h"
#include "Sources/Features/Ui/Widgets/ValueLabels.h"
#include "Sources/Features/Units/Views/CrewAnimationViews.h"

namespace Ostrel {

void RegisterRunViewComponents(engine::ComponentRegistry& components) {
    components.Register<HealthBar>("HealthBar");
    components.Register<RangeBehaviour>("RangeBehaviour");
    components.Register<EnemyAnimationBehaviour>("EnemyAnimationBehaviour");
    components.Register<EnemyTargetedBehaviour>("EnemyTargetedBehaviour");
    components.Register<BerserkerBehaviour>("BerserkerBehaviour");
    components.Register<HarpoonBehaviour>("HarpoonBehaviour");
    components.Register<KamikadzeBehaviour>("KamikadzeBehaviour");
    components.Register<SimpleValueLabel>("SimpleValueLabel");
    components.Register<AnimatedValueLabel>("AnimatedValueLabel");
    components.Register<PersistentResourceLabel>("PersistentResourceLabel");
    components.Register<RoundResourceLabel>("RoundResourceLabel");
    components.Register<EndLevelRewardLabel>("EndLevelRewardLabel");
    components.Register<ResourcePriceLabel>("ResourcePriceLabel");
    components.Register<PurchaseButton>("PurchaseButton");
    components.Register<OnClickPersistentResourceAddBehaviour>("OnClickPersistentResourceAddBehaviour");
    // The one entry whose name differs from its class: the data name has no \"Behaviour\" at the
    // end. Making the two match would change the name that scenes must use.
    components.Register<ResourceParticleSpawnerBehaviour>("ResourceParticleSpawner");
    components.Register<UnitAnimationBehaviour>("UnitAnimationBehaviour");
    components.Register<CaptainAnimationBehaviour>("CaptainAnimationBehaviour");
    components.Register<ScoreLabel>("ScoreLabel");
}

} // namespace Ostrel
