/*
 * Both controllers read the shared panel scroller from the ui context each frame and hold back the
 * scroll view on their own object during a sideways drag. One works by switching a ScrollRect, the
 * other by stopping a UiScroller's drag. If the panel scroller or their own component is absent,
 * they change nothing.
 */
#include "Sources/Features/Ui/Panels/Views/PanelScrollControllers.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Ui/ScrollRect.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Features/Ui/Panels/UiScroller.h"

namespace Ostrel {

namespace {

const Scroller* PanelScroller(Contexts* contexts) {
    if (contexts == nullptr || !contexts->ui().hasPanelHorizontalScroller())
        return nullptr;
    return contexts->ui().panelHorizontalScroller().value.get();
}

} // namespace

void PanelScrollRectController::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void PanelScrollRectController::Update() {
    const Scroller* panels = PanelScroller(_contexts);
    auto* scrollRect = gameObject().GetComponent<engine::ScrollRect>();
    if (panels == nullptr || scrollRect == nullptr)
        return;
    const bool enable = !panels->IsDraggingHorizontally();
    if (scrollRect->enabled() != enable)
        scrollRect->SetEnabled(enable);
}

void PanelUiScrollerController::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void PanelUiScrollerController::Update() {
    const Scroller* panels = PanelScroller(_contexts);
    auto* own = gameObject().GetComponent<UiScroller>();
    if (panels == nullptr || own == nullptr)
        return;
    // Nothing here resumes the stopped drag when the panels come to rest, unlike the scroll
    // rectangle, which is enabled again.
    if (own->scroller().IsDragging() && panels->IsDraggingHorizontally())
        own->scroller().StopDrag();
}

} // namespace Ostrel
