/*
 * Tests the scale between screen and canvas, and the queries that find visible panels and open
 * windows. The queries read their answers from the ui entities, so the test changes components and
 * asks again at once, with no frame or system in between.
 */
#include "Engine/Device/Screen.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Services/UiService.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

TEST(UiConfigTest, ScreenToCanvasFollowsTheLongerSideAndAnUnknownScreenGivesOne) {
    UiConfig config;
    config.mainCanvasSize = {800.0f, 600.0f};
    struct Case {
        int width;
        int height;
        float toCanvas;
    };
    // A wide screen compares widths, 800 / 1600 = 0.5, and a tall one heights, 600 / 1920 =
    // 0.3125. A square one goes by height: 600 / 1200 = 0.5, where the width would give 0.667. A
    // zero side gives 1, which also keeps the inverse finite.
    const Case cases[] = {{1600, 900, 0.5f},
                          {1920, 1080, 800.0f / 1920.0f},
                          {1080, 1920, 0.3125f},
                          {1200, 1200, 0.5f},
                          {0, 1920, 1.0f}};
    for (const Case& c : cases) {
        const engine::Screen screen(c.width, c.height, 420.0f);
        EXPECT_FLOAT_EQ(config.ScreenToCanvas(screen), c.toCanvas) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(config.CanvasToScreen(screen) * config.ScreenToCanvas(screen), 1.0f);
    }
}

TEST(UiServiceTest, PanelVisibilityAndOpenedWindowsByReference) {
    Contexts contexts;
    UiConfig config;
    UiService service(contexts, config);
    // The position counts in panels: 1.5 lies 0.5 from panels 1 and 2, so both show. At 0.96,
    // panel 0 is 0.96 away, just past the limit of 0.95, and panel 1 only 0.04.
    contexts.ui().ReplacePanelHorizontalScrollPosition(1.5f);
    EXPECT_TRUE(service.IsPanelVisible(1));
    EXPECT_TRUE(service.IsPanelVisible(2));
    EXPECT_FALSE(service.IsPanelVisible(0)) << "1.5 from panel 0 is past 1 - 0.05";
    contexts.ui().ReplacePanelHorizontalScrollPosition(0.96f);
    EXPECT_FALSE(service.IsPanelVisible(0));
    EXPECT_TRUE(service.IsPanelVisible(1));

    auto shop = std::make_shared<SmartReference>();
    UiEntity* window = contexts.ui().CreateEntity();
    window->isWindow(true);
    window->AddSmartReference(shop);
    EXPECT_FALSE(service.IsWindowOpened(shop));
    window->isOpened(true);
    EXPECT_TRUE(service.IsWindowOpened(shop));
    EXPECT_FALSE(service.IsWindowOpened(std::make_shared<SmartReference>())) << "identity, not equality";
    EXPECT_FALSE(service.IsPanelOpened(shop)) << "a window is no panel";

    // No canvas has been assigned yet, and a null reference must not match an empty slot.
    EXPECT_FALSE(config.gameStateCanvases.IsGameStateUiCanvasReference(nullptr));
    config.gameStateCanvases.gameplayRef = shop;
    EXPECT_TRUE(config.gameStateCanvases.IsGameStateUiCanvasReference(shop));
}

} // namespace
} // namespace Ostrel
