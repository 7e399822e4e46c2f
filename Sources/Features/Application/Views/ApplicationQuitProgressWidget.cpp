/*
 * Toggles a canvas group around the quit: Init hides it and subscribes to BeforeQuit, and Show
 * reveals it. The event is raised before the quit operations are awaited, so the overlay is up
 * while they run.
 */
#include "Sources/Features/Application/Views/ApplicationQuitProgressWidget.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Features/Application/ApplicationService.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"

namespace Ostrel {

void ApplicationQuitProgressWidget::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ApplicationService>());
}

void ApplicationQuitProgressWidget::Init(ApplicationService& applicationService) {
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        CanvasGroupExtensions::SetActive(*group, false);
    // The subscription is kept in a member and is made even when the object has no canvas group.
    _beforeQuit = applicationService.BeforeQuit.Subscribe({this, &ApplicationQuitProgressWidget::Show});
}

void ApplicationQuitProgressWidget::Show() {
    if (!IsAlive())
        return;
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        CanvasGroupExtensions::SetActive(*group, true);
}

} // namespace Ostrel
