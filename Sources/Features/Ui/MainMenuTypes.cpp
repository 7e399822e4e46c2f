#include "Sources/Features/Ui/MainMenuTypes.h"

#include "Sources/Core/GameTypes.h"
#include "Sources/Features/Haptics/Views/HapticSwitchWidget.h"
#include "Sources/Features/Ui/Panels/Views/Panel.h"
#include "Sources/Features/Ui/Panels/Views/PanelScrollControllers.h"
#include "Sources/Features/Ui/Panels/Views/PanelViews.h"
#include "Sources/Features/Ui/Settings/CreditsLabel.h"
#include "Sources/Features/Ui/Settings/LanguageSwitchWidget.h"
#include "Sources/Features/Ui/Widgets/ScalableContainer.h"
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"
#include "_OstrelCommon/Scripts/Ui/Counter.h"

namespace Ostrel {

void RegisterMainMenuTypes(GameTypes& types) {
    types.RegisterConfig<CreditsConfig>("CreditsConfig");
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
    components.Register<Common::Counter>("Counter");
    components.Register<PanelScrollRectController>("PanelScrollRectController");
    components.Register<PanelUiScrollerController>("PanelUiScrollerController");
}

} // namespace Ostrel
