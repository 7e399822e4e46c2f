/*
 * Checks that a panel's canvas group and raycaster go off together when the scroll position is far
 * from the panel's index, and come back when it is near. The position comes from the ui context
 * and the index from the panel's own entity.
 */
#include "Engine/Ui/GraphicRaycaster.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Panels/Views/PanelCuller.h"
#include "Sources/Features/Ui/Services/UiService.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

TEST(PanelCullerTest, APanelOutOfViewCatchesNothingAndIsHidden) {
    Testing::UiWorld world;
    UiConfig config;
    UiService service(world.contexts, config);
    engine::GameObject& object = world.AddElement("Panel1");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& raycaster = object.AddComponent<engine::GraphicRaycaster>();
    object.AddComponent<PanelCuller>().Init(service);
    world.Frame();
    UiEntity* panel = Testing::UiWorld::EntityOf(object);
    ASSERT_NE(panel, nullptr);
    // The index is the panel's place on the scroll axis; the cases below are distances from 1.
    panel->AddIndex(1);
    struct Case {
        float scroll;
        bool visible;
    };
    // The distances are 0, 0.94, 0.96, 1.5 and 0.9, so the panel goes out of view somewhere
    // between 0.94 and 0.96. The last case follows two hidden ones and shows that the culler also
    // switches everything back on.
    const Case cases[] = {{1.0f, true}, {0.06f, true}, {0.04f, false}, {2.5f, false}, {1.9f, true}};
    for (const Case& c : cases) {
        world.contexts.ui().ReplacePanelHorizontalScrollPosition(c.scroll);
        world.Frame();
        EXPECT_EQ(raycaster.enabled(), c.visible) << c.scroll;
        EXPECT_FLOAT_EQ(group.alpha, c.visible ? 1.0f : 0.0f) << c.scroll;
        EXPECT_EQ(group.interactable, c.visible) << c.scroll;
        EXPECT_EQ(group.blocksRaycasts, c.visible) << c.scroll;
    }
}

TEST(PanelCullerTest, WithoutAnIndexNothingIsTouched) {
    Testing::UiWorld world;
    UiConfig config;
    UiService service(world.contexts, config);
    engine::GameObject& object = world.AddElement("Loose");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<PanelCuller>().Init(service);
    // Far from the panels in use, so a culler that took a missing index for 0 would hide the group
    // here.
    world.contexts.ui().ReplacePanelHorizontalScrollPosition(5.0f);
    world.Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

} // namespace
} // namespace Ostrel
