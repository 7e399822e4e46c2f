/*
 * Ties the names of main menu types to their C++ classes, so that they can be looked up by string.
 * A single function fills the registries held by GameTypes: one config, two animation assets, and
 * then the components for panels, settings, switches and small widgets. Some components also
 * expose methods by name, which lets a caller that has only the string reach them.
 */
#include "Sources/Features/Ui/MainMenuTypes.h"

#include "Sources/Core/GameTypes.h"
#include "Sources/Features/Haptics/Views/HapticSwitchWidget.h"
#include "Sources/Features/Ui/Panels/Views/Panel.h"
#include "Sources/Features/Ui/Panels/Views/PanelCuller.h"
#include "Sources/Features/Ui/Panels/Views/PanelLevelLocks.h"
#include "Sources/Features/Ui/Panels/Views/PanelScrollControllers.h"
#include "Sources/Features/Ui/Panels/Views/PanelVCam.h"
#include "Sources/Features/Ui/Panels/Views/PanelViews.h"
#include "Sources/Features/Ui/Panels/Views/TabNotifications.h"
#include "Sources/Features/Ui/Settings/CreditsLabel.h"
#include "Sources/Features/Ui/Settings/LanguageSwitchWidget.h"
#include "Sources/Features/Ui/Widgets/ButtonTween.h"
#include "Sources/Features/Ui/Widgets/CanvasGroupAnimations.h"
#include "Sources/Features/Ui/Widgets/ScalableContainer.h"
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"
#include "Sources/Features/Ui/Widgets/TransitionEffectView.h"
#include "_OstrelCommon/Scripts/Ui/Counter.h"
#include "_OstrelCommon/Scripts/Ui/KitControls.h"
#include "_OstrelCommon/Scripts/Ui/ProjectNameLabel.h"
#include "_OstrelCommon/Scripts/Util/Rotate.h"
#include "_OstrelCommon/Scripts/Util/SpriteAnimation.h"

namespace Ostrel {

// Has to run before anything looks up these names. The strings are independent of the C++
// identifiers: renaming a class leaves its string as it is, and changing a string breaks whatever
// still uses the old one.
void RegisterMainMenuTypes(GameTypes& types) {
    types.RegisterConfig<CreditsConfig>("CreditsConfig");
    // The two canvas group animations go into the asset registry, unlike the components registered
    // below.
    types.assets.Register<CanvasGroupFadeAnimation>("CanvasGroupFadeAnimation");
    types.assets.Register<CanvasGroupBouncyAnimation>("CanvasGroupBouncyAnimation");
    engine::ComponentRegistry& components = types.components;
    components.Register<SwitchWidget>("SwitchWidget");
    components.Register<ListDotsWidget>("ListDotsWidget");
    components.Register<HapticSwitchWidget>("HapticSwitchWidget");
    components.Register<LanguageSwitchWidget>("LanguageSwitchWidget");
    components.Register<CreditsLabel>("CreditsLabel");
    components.Register<Panel>("Panel");
    components.Register<PanelView>("PanelView");
    components.Register<PanelCamera>("PanelCamera");
    components.Register<PanelButtonsContainer>("PanelButtonsContainer");
    components.Register<PanelRequestButton>("PanelRequestButton");
    components.Register<ScalableContainer>("ScalableContainer");
    // Types from the Common namespace are registered without that prefix. They share one set of
    // names with the types of Ostrel, so a second Counter would claim the same string.
    components.Register<Common::Counter>("Counter");
    components.Register<PanelScrollRectController>("PanelScrollRectController");
    components.Register<PanelUiScrollerController>("PanelUiScrollerController");
    components.Register<UnlockPanelOnLevel>("UnlockPanelOnLevel");
    components.Register<EnableSceneObjectOnLevel>("EnableSceneObjectOnLevel");
    components.Register<PanelVCam>("PanelVCam");
    components.Register<PanelCuller>("PanelCuller");
    components.Register<CaptainUpgradeTabNotification>("CaptainUpgradeTabNotification");
    components.Register<CrewmatesUpgradeTabNotification>("CrewmatesUpgradeTabNotification");
    components.Register<ButtonTween>("ButtonTween");
    // Only methods listed here can be found by name; a public method that is not listed stays
    // reachable from C++ alone.
    components.Register<TransitionEffectView>("TransitionEffectView")
        .Method("FadeIn", &TransitionEffectView::FadeIn)
        .Method("FadeOut", &TransitionEffectView::FadeOut);
    components.Register<Common::SpriteAnimation>("SpriteAnimation");
    components.Register<Common::Rotate>("Rotate");
    components.Register<Common::ProjectNameLabel>("ProjectNameLabel");
    // The cast selects the Toggle that takes no arguments, because the bare name of an overloaded
    // method does not tell the compiler which one is meant.
    components.Register<Common::CanvasGroupSwitch>("CanvasGroupSwitch")
        .Method("Show", &Common::CanvasGroupSwitch::Show)
        .Method("Hide", &Common::CanvasGroupSwitch::Hide)
        .Method("Toggle",
                static_cast<void (Common::CanvasGroupSwitch::*)()>(&Common::CanvasGroupSwitch::Toggle));
    // No cast is needed here, as the address of this Toggle is unambiguous.
    components.Register<Common::ToggleTween>("ToggleTween").Method("Toggle", &Common::ToggleTween::Toggle);
    components.Register<Common::SliderModifier>("SliderModifier")
        .Method("SliderIncrease", &Common::SliderModifier::SliderIncrease)
        .Method("SliderDecrease", &Common::SliderModifier::SliderDecrease);
}

} // namespace Ostrel
