/*
 * Enters the saga map's views, the 3D buttons and the scroller into a component registry, each
 * under a string name, and attaches to some of them methods that can be reached by name. The
 * strings are separate from the C++ names, so renaming a class or method here must leave its
 * string alone, or data that uses the old name no longer matches.
 */
#include "Sources/Features/SagaMap/SagaMapTypesRegistration.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Sources/Features/SagaMap/Views/Level3DButton.h"
#include "Sources/Features/SagaMap/Views/SagaMapCamera.h"
#include "Sources/Features/SagaMap/Views/SagaMapLevelButtonsRegistry.h"
#include "Sources/Features/SagaMap/Views/SagaMapViews.h"
#include "Sources/Features/Ui/Buttons3D/Button3D.h"
#include "Sources/Features/Ui/Buttons3D/Button3DRaycaster.h"
#include "Sources/Features/Ui/Panels/UiScroller.h"

namespace Ostrel {

void RegisterSagaMapComponents(engine::ComponentRegistry& components) {
    components.Register<Button3D>("Button3D").Method("SimulateClick", &Button3D::SimulateClick);
    components.Register<Button3DCollider>("Button3DCollider");
    components.Register<Button3DRaycaster>("Button3DRaycaster");
    // The scroller and the 3D button types belong to the Ui feature, yet get their names here
    // beside the map's own views.
    components.Register<UiScroller>("UiScroller").Method("ApplySettings", &UiScroller::ApplySettings);
    components.Register<Star3DWidget>("Star3DWidget");
    components.Register<StarsStatus3DWidget>("StarsStatus3DWidget");
    // Both calls are chained on one registration, so both names belong to Level3DButton.
    components.Register<Level3DButton>("Level3DButton")
        .Method("Select", &Level3DButton::Select)
        .Method("Unselect", &Level3DButton::Unselect);
    components.Register<SagaMapLevelButtonsRegistry>("SagaMapLevelButtonsRegistry");
    components.Register<SagaMapCamera>("SagaMapCamera")
        .Method("GoToNextLevel", &SagaMapCamera::GoToNextLevel)
        .Method("GoToPreviousLevel", &SagaMapCamera::GoToPreviousLevel);
    components.Register<SagaMapCameraCuller>("SagaMapCameraCuller");
    components.Register<SagaMapLabel>("SagaMapLabel");
    components.Register<OpenSagaMapButton>("OpenSagaMapButton");
}

} // namespace Ostrel
