/*
 * Ties effect, widget and layout classes to the names by which scene data refers to them. Each
 * Register call takes the component type and its name, and the chained Method calls expose chosen
 * methods by name together with their member pointers. Types without a Method call expose none
 * here. The strings repeat the C++ names but aren't bound to them: renaming a method in its class
 * breaks the build here, while a changed string still compiles and no longer matches scene data
 * that uses the old one.
 */
#include "Sources/Utils/Vfx/EffectComponentRegistration.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/Ui/Layout/BetterGridLayout.h"
#include "Sources/Features/Ui/Layout/RectUtilities.h"
#include "Sources/Features/Ui/Widgets/ProgressBarWidget.h"
#include "Sources/Features/Ui/Widgets/SimpleIpadDisabler.h"
#include "Sources/Features/Ui/Widgets/SmallWidgets.h"
#include "Sources/Features/Ui/Widgets/UISpriteAnimator.h"
#include "Sources/Utils/Vfx/DropParticles.h"
#include "Sources/Utils/Vfx/ParticleUtilities.h"
#include "Sources/Utils/Vfx/PoolableVfx.h"
#include "Sources/Utils/Vfx/TextMeshVfx.h"
#include "Sources/Utils/Vfx/WorldUiExtensions.h"

namespace Ostrel {

void RegisterEffectComponents(engine::ComponentRegistry& components) {
    components.Register<PoolableVfx>("PoolableVfx").Method("Play", &PoolableVfx::Play);
    // Burst itself isn't exposed here; these wrappers take no argument. BurstTest passes -1, which
    // Burst turns into defaultAmount, and the others pass 1, 5 and 10.
    components.Register<DropParticles>("DropParticles")
        .Method("BurstTest", &DropParticles::BurstTest)
        .Method("BurstTest1", &DropParticles::BurstTest1)
        .Method("BurstTest5", &DropParticles::BurstTest5)
        .Method("BurstTest10", &DropParticles::BurstTest10);
    components.Register<BetterGridLayout>("BetterGridLayout")
        .Method("UpdateElements", &BetterGridLayout::UpdateElements);
    components.Register<SimpleVerticalLayout>("SimpleVerticalLayout")
        .Method("UpdateChildren", &SimpleVerticalLayout::UpdateChildren)
        .Method("UpdateLayout", &SimpleVerticalLayout::UpdateLayout);
    components.Register<RectMaskOptimizer>("RectMaskOptimizer");
    components.Register<CanvasAutoCamera>("CanvasAutoCamera");
    components.Register<DynamicListLayoutUpdater>("DynamicListLayoutUpdater")
        .Method("UpdateLayout", &DynamicListLayoutUpdater::UpdateLayout)
        .Method("ForceLayoutUpdate", &DynamicListLayoutUpdater::ForceLayoutUpdate);
    components.Register<RectTransformScaler>("RectTransformScaler");
    components.Register<DisplayScaler>("DisplayScaler");
    components.Register<WorldCanvas>("WorldCanvas");
    components.Register<ProgressBarWidget>("ProgressBarWidget")
        .Method("SetCompleted", &ProgressBarWidget::SetCompleted);
    components.Register<UISpriteAnimator>("UISpriteAnimator");
    components.Register<SimpleIpadDisabler>("SimpleIpadDisabler");
    components.Register<RandomHintLabel>("RandomHintLabel").Method("SetRandom", &RandomHintLabel::SetRandom);
    components.Register<ElementDotWidget>("ElementDotWidget")
        .Method("SetActive", &ElementDotWidget::SetActive);
    components.Register<ElementDotListWidget>("ElementDotListWidget")
        .Method("SpawnDots", &ElementDotListWidget::SpawnDots)
        .Method("Set", &ElementDotListWidget::Set);
    components.Register<CustomToggle>("CustomToggle").Method("OnSwitch", &CustomToggle::OnSwitch);
    components.Register<ShakeTargetTransformOnClick>("ShakeTargetTransformOnClick")
        .Method("OnButtonClick", &ShakeTargetTransformOnClick::OnButtonClick);
    components.Register<AnimatedNotificationWidget>("AnimatedNotificationWidget")
        .Method("Show", &AnimatedNotificationWidget::Show)
        .Method("Hide", &AnimatedNotificationWidget::Hide);
    components.Register<TextMeshVfx>("TextMeshVfx").Method("BillboardAlign", &TextMeshVfx::BillboardAlign);
    components.Register<TextMeshVfxSpawner>("TextMeshVfxSpawner")
        .Method("UpdateSpawnerName", &TextMeshVfxSpawner::UpdateSpawnerName);
    // All three take an int, the index into the component's particles list. StopEmit lets live
    // particles run out, while HardStopEmit clears them at once; an index out of range does
    // nothing.
    components.Register<EmitParticles>("EmitParticles")
        .Method("Emit", &EmitParticles::Emit)
        .Method("StopEmit", &EmitParticles::StopEmit)
        .Method("HardStopEmit", &EmitParticles::HardStopEmit);
    // FadeOut needs no argument, as its times come from the _fadeTime and _startDelay fields; on
    // an inactive object it does nothing.
    components.Register<FadeParticles>("FadeParticles").Method("FadeOut", &FadeParticles::FadeOut);
    // Play takes a float, the seconds until the object goes back to its pool; Disable sends it
    // back at once.
    components.Register<ParticleSystemPooled>("ParticleSystemPooled")
        .Method("Play", &ParticleSystemPooled::Play)
        .Method("Disable", &ParticleSystemPooled::Disable);
    // WindowOpened and WindowClosed need no entry to be called, since Init subscribes them to the
    // window's events directly.
    components.Register<WindowParticlesOptimizer>("WindowParticlesOptimizer");
    components.Register<DrawImageOverEverything>("DrawImageOverEverything");
    components.Register<WorldUiOverEverythingRecursively>("WorldUiOverEverythingRecursively")
        .Method("SetImagesOnTop", &WorldUiOverEverythingRecursively::SetImagesOnTop);
}

} // namespace Ostrel
