/*
 * Fills two containers, one for boot and one for the core scene, by running feature installers and
 * adding the few bindings that need more than that. The boot part supplies the FrameTimer; the
 * core part supplies the entity root, the three step lists, the UpdateService and the
 * GameController, which takes the lists, the clock and the UpdateService when it is injected. The
 * core part resolves Contexts and SceneManager while it installs, so its container must be able to
 * provide both beforehand. GameStateInstaller runs in both parts.
 */
#include "Sources/Core/Installers/BootInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneBindings.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/GameController.h"
#include "Sources/Core/UpdateLoops/SystemLists.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Features/ActionQueues/ActionQueueInstaller.h"
#include "Sources/Features/Analytics/AnalyticsInstaller.h"
#include "Sources/Features/Application/ApplicationInstaller.h"
#include "Sources/Features/Audio/AudioInstaller.h"
#include "Sources/Features/ContextManagement/ContextManagementInstaller.h"
#include "Sources/Features/Debug/SelvicDebugInstaller.h"
#include "Sources/Features/GameMode/GameModeInstaller.h"
#include "Sources/Features/GameState/GameStateInstaller.h"
#include "Sources/Features/Input/InputInstaller.h"
#include "Sources/Features/Levels/LevelInstaller.h"
#include "Sources/Features/ObjectPool/ObjectPoolInstaller.h"
#include "Sources/Features/Onboarding/OnboardingInstaller.h"
#include "Sources/Features/Perks/PerksInstaller.h"
#include "Sources/Features/Quality/QualityInstaller.h"
#include "Sources/Features/Resources/ResourcesInstaller.h"
#include "Sources/Features/SagaMap/SagaMapInstaller.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntityInstaller.h"
#include "Sources/Features/Ship/ShipInstaller.h"
#include "Sources/Features/Shop/ShopInstaller.h"
#include "Sources/Features/Timer/TimerInstaller.h"
#include "Sources/Features/Ui/Loading/LoadingInstaller.h"
#include "Sources/Features/Ui/ScrolledListInstaller.h"
#include "Sources/Features/Ui/UiInstaller.h"
#include "Sources/Features/Units/UnitsInstaller.h"
#include "Sources/Features/UnlockableFeatures/UnlockableFeatureInstaller.h"
#include "Sources/Features/Upgrades/SimpleUpgradesInstaller.h"
#include "_OstrelCommon/Scripts/ComponentCache/ComponentCacheInstaller.h"

#include <memory>

namespace Ostrel {

void BootInstaller::InstallBindings(engine::DiContainer& container) {
    container.Install<ApplicationInstaller>();
    container.Install<ContextManagementInstaller>();
    container.Install<InputInstaller>();
    container.Install<SagaMapInstaller>();
    container.Install<LevelInstaller>();
    container.Install<GameStateInstaller>();
    container.Install<UiInstaller>();
    container.Install<QualityInstaller>();
    // FrameTimer's constructor wants an engine::Time, which the factory takes from the Runtime.
    // The timer keeps it by reference, so the Runtime must outlive the timer. AsSingle matters
    // because the accumulator and step counts live in the object: a second timer would keep its
    // own time.
    container.Bind<FrameTimer>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<FrameTimer>(context.Resolve<engine::Runtime>().time());
        })
        .AsSingle();
    container.Install<SelvicDebugInstaller>();
}

namespace {

// Shared by the three step lists, which are each built from the Contexts. AsSingle makes repeated
// requests return the same list, so the one GameController initialises, executes and tears down is
// the one anyone else resolves.
template <typename List>
void BindList(engine::DiContainer& container) {
    container.Bind<List>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<List>(context.Resolve<Contexts>());
        })
        .AsSingle();
}

} // namespace

void CoreInstaller::InstallBindings(engine::DiContainer& container) {
    // The one root the project container holds, bound here as well (resolved
    // before the binding exists, which would otherwise answer the request).
    Contexts& root = container.Resolve<Contexts>();
    container.Bind<Contexts>().FromInstance(root);
    BindList<InputStepSystems>(container);
    BindList<FixedStepSystems>(container);
    BindList<VariableStepSystems>(container);
    container.Bind<UpdateService>().AsSingle();
    // The controller is a component placed in a scene, so the binding looks through the loaded
    // scenes instead of constructing one. The SceneManager is resolved here, during installation,
    // and handed to that lookup.
    container.Bind<GameController>()
        .FromMethod(engine::FromLoadedScenes<GameController>(container.Resolve<engine::SceneManager>()))
        .AsCached();
    InstallFeatures(container);
}

// ObjectPoolInstaller is given its PersistentObjectPoolContainer as an argument that is looked up
// on the spot, so the scene object must exist before this runs. The other installers are named by
// type alone.
void CoreInstaller::InstallFeatures(engine::DiContainer& container) {
    container.Install<ScrolledListInstaller>();
    container.Install<Common::ComponentCacheInstaller>();
    container.Install<GameStateInstaller>();
    container.Install<Common::AnalyticsInstaller>();
    container.Install<SceneObjectEntityInstaller>();
    container.Install<TimerInstaller>();
    // The core scene (being loaded, so among the loaded scenes) holds the
    // object under which the persistent pool keeps its idle objects.
    container.Install<ObjectPoolInstaller>(
        container.Resolve<engine::SceneManager>().FindFirstInLoadedScenes<PersistentObjectPoolContainer>());
    container.Install<GameModeInstaller>();
    container.Install<ActionQueueInstaller>();
    container.Install<OnboardingInstaller>();
    container.Install<LoadingInstaller>();
    container.Install<ResourcesInstaller>();
    container.Install<UnitsInstaller>();
    container.Install<ShipInstaller>();
    container.Install<PerksInstaller>();
    container.Install<ShopInstaller>();
    container.Install<UnlockableFeatureInstaller>();
    container.Install<SimpleUpgradesInstaller>();
    container.Install<AudioInstaller>();
}

} // namespace Ostrel
