/*
 * Checks that a list inside a panel stops scrolling while the panels are dragged sideways. Two
 * controllers read the panels' scroller from the ui context on each step: one disables the list's
 * scroll rectangle, the other ends the drag of the list's own scroller.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollRect.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Features/Ui/Panels/UiScroller.h"
#include "Sources/Features/Ui/Panels/Views/PanelScrollControllers.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.02f;

// A scroll view inside a panel: its scroll rectangle and its own scroller
// give way while the panels are dragged sideways, and only then.
TEST(PanelScrollControllerTest, ScrollViewsYieldToASidewaysPanelDrag) {
    Contexts contexts;
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateGameObject("List");
    object.AddComponent<engine::RectTransform>();
    auto& scrollRect = object.AddComponent<engine::ScrollRect>();
    auto& own = object.AddComponent<UiScroller>();
    object.AddComponent<PanelScrollRectController>().Init(contexts);
    object.AddComponent<PanelUiScrollerController>().Init(contexts);
    runtime.Step(kFrame);

    // Pointer down starts the drag procedure and the flag makes it a vertical drag. It is repeated
    // for each case, because a sideways case ends the drag and the next one needs a fresh one to
    // judge.
    const auto startOwnDrag = [&own] {
        own.scroller().OnPointerDown({0.0f, 0.0f});
        own.scroller().IsDraggingVertically(true);
    };
    startOwnDrag();
    runtime.Step(kFrame);
    EXPECT_TRUE(scrollRect.enabled()) << "no panel scroller yet: nothing to yield to";
    EXPECT_TRUE(own.scroller().IsDragging());

    auto panels = std::make_shared<Scroller>();
    contexts.ui().ReplacePanelHorizontalScroller(panels);
    struct Case {
        bool horizontal, vertical;
        bool scrollRectEnabled, ownDragKept;
    };
    // The horizontal flag alone decides: a vertical drag of the panels takes nothing from the
    // list, and adding one to a sideways drag does not give the list back.
    for (const Case& c : {Case{false, false, true, true}, Case{false, true, true, true},
                          Case{true, false, false, false}, Case{true, true, false, false}}) {
        startOwnDrag();
        panels->IsDraggingHorizontally(c.horizontal);
        panels->IsDraggingVertically(c.vertical);
        runtime.Step(kFrame);
        EXPECT_EQ(scrollRect.enabled(), c.scrollRectEnabled) << c.horizontal << c.vertical;
        EXPECT_EQ(own.scroller().IsDragProcedureStarted(), c.ownDragKept) << c.horizontal << c.vertical;
    }
    // The last case left the scroll rectangle disabled, so this step has to switch it on again.
    panels->IsDraggingHorizontally(false);
    runtime.Step(kFrame);
    EXPECT_TRUE(scrollRect.enabled()) << "back once the swipe is over";
}

} // namespace
} // namespace Ostrel
