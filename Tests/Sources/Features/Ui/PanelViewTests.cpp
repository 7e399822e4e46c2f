/*
 * Checks the screen geometry of the panel views: tab widths, camera viewports, panel positions and
 * the width of a scalable container. The tab bar fixture sizes its container first, then
 * initialises the bar and marks a panel current, leaving the layout itself to each test. The
 * camera viewport test drives PanelCamera through the scroll position and frames of the world. The
 * remaining tests call static functions or Init directly with chosen screen sizes or aspects, so
 * they run no frames.
 */
#include "Engine/Device/Screen.h"
#include "Engine/Render/Camera.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Panels/Views/PanelViews.h"
#include "Sources/Features/Ui/Widgets/ScalableContainer.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace Ostrel {
namespace {

// The expected widths and positions are rounded to two decimals, so the comparison has to allow
// for that.
constexpr float kTolerance = 0.01f;

// A bar of three tabs and a highlight, 600 wide (its container's limits set
// to 600), with panel 1 current.
class TabBarTest : public ::testing::Test {
protected:
    TabBarTest() {
        screen_.SetSize(1080, 1920);
        engine::GameObject& bar = world_.runtime.CreateGameObject("Tabs");
        bar.AddComponent<engine::RectTransform>().SetSizeDelta({100.0f, 200.0f});
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& tab = world_.runtime.CreateGameObject("Tab" + std::to_string(i));
            tab.transform().SetParent(&bar.transform());
            tabs_[i] = &tab.AddComponent<engine::RectTransform>();
            tabs_[i]->SetSizeDelta({50.0f, 180.0f});
        }
        engine::GameObject& highlight = world_.runtime.CreateGameObject("Highlight");
        highlight.transform().SetParent(&bar.transform());
        highlight_ = &highlight.AddComponent<engine::RectTransform>();
        auto& container = bar.AddComponent<ScalableContainer>();
        // Equal limits pin the width at 600. With the default limits a 1080 x 1920 screen would
        // give 337.5.
        container.minWidth = 600.0f;
        container.maxWidth = 600.0f;
        container.Init(screen_);
        bar_ = &bar.AddComponent<PanelButtonsContainer>();
        bar_->activeButtonBg = highlight_;
        world_.runtime.Step(UiWorld::kFrame);
        bar_->Init(world_.contexts, config_, world_.tweens.manager());

        // The panel becomes current after the bar's Init and its event is still undelivered, so
        // the bar has no layout yet. A test starts it with UpdateButtons(true) or by delivering
        // the event.
        UiEntity* panel = world_.contexts.ui().CreateEntity();
        panel->isPanel(true);
        panel->AddIndex(1);
        panel->isCurrentPanel(true);
    }

    void ExpectLayout() {
        // The current tab is 1.6 times as wide as a plain one: 600 / (1 + 1.6 + 1) = 166.67, and
        // 1.6 x 166.67 = 266.67. Each x is the sum of the widths before it, so the last tab starts
        // at 166.67 + 266.67 = 433.33.
        const std::array<float, 3> widths = {166.67f, 266.67f, 166.67f};
        const std::array<float, 3> xs = {0.0f, 166.67f, 433.33f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(tabs_[i]->sizeDelta().x, widths[i], kTolerance) << i;
            EXPECT_NEAR(tabs_[i]->anchoredPosition().x, xs[i], kTolerance) << i;
            EXPECT_FLOAT_EQ(tabs_[i]->sizeDelta().y, 180.0f) << "heights are kept";
        }
        EXPECT_NEAR(highlight_->sizeDelta().x, 266.67f, kTolerance);
        EXPECT_NEAR(bar_->activeButtonBgMaxPos(), 499.0f, kTolerance);
        EXPECT_NEAR(bar_->HighlightTarget(1.0f), 166.33f, kTolerance);
    }

    using UiWorld = Testing::UiWorld;
    UiWorld world_;
    engine::Screen screen_;
    UiConfig config_;
    std::array<engine::RectTransform*, 3> tabs_{};
    engine::RectTransform* highlight_ = nullptr;
    PanelButtonsContainer* bar_ = nullptr;
};

TEST_F(TabBarTest, TheCurrentTabTakesTheWeightAndTheTabsFillTheBar) {
    EXPECT_FLOAT_EQ(bar_->HighlightTarget(1.0f), 0.0f) << "no layout before the first panel change";
    bar_->UpdateButtons(true);
    ExpectLayout();
}

TEST_F(TabBarTest, APanelChangeTweensTheTabsToTheSameLayout) {
    world_.DeliverEvents();
    // Delivering the event starts the change; the 30 frames let the tween finish, so the values
    // can be compared with those of the direct layout.
    world_.Frames(30);
    ExpectLayout();
}

TEST(PanelCameraOffset, MovesFromNineBySixteenToSixteenByNine) {
    struct Case {
        float aspect;
        float scale;
    };
    // The scale falls linearly from 0.3 to 0.1 between the two aspects and is held outside them.
    // 16/9 - 9/16 = 1.2152778, so half of that above 9/16 gives 0.2.
    const Case cases[] = {{0.5f, 0.3f},
                          {9.0f / 16.0f, 0.3f},
                          {9.0f / 16.0f + 1.2152778f / 2.0f, 0.2f},
                          {16.0f / 9.0f, 0.1f},
                          {3.0f, 0.1f}};
    for (const Case& c : cases)
        EXPECT_NEAR(PanelCamera::OffsetScale(c.aspect), c.scale, 1e-4f) << c.aspect;
}

TEST(PanelCameraViewport, ShowsItsPanelAndSwitchesOffTwoPanelsAway) {
    Testing::UiWorld world;
    engine::Screen screen(1080, 1920, 420.0f);
    UiConfig config;
    std::array<engine::Camera*, 3> cameras{};
    for (int i = 0; i < 3; ++i) {
        auto reference = std::make_shared<SmartReference>();
        UiEntity* panel = world.contexts.ui().CreateEntity();
        panel->isPanel(true);
        panel->AddIndex(i);
        panel->AddSmartReference(reference);
        if (i == 0)
            panel->isCurrentPanel(true);
        engine::GameObject& object = world.runtime.CreateGameObject("Camera" + std::to_string(i));
        cameras[i] = &object.AddComponent<engine::Camera>();
        auto& panelCamera = object.AddComponent<PanelCamera>();
        panelCamera.panelRef = reference;
        panelCamera.Init(world.contexts, config, screen);
    }
    world.contexts.ui().SetPanelHorizontalScrollPosition(0.0f);
    world.runtime.time().SetTimeScale(0.0f); // follows at once
    world.Frames(2);
    EXPECT_TRUE(cameras[0]->enabled());
    EXPECT_FLOAT_EQ(cameras[0]->rect.x, 0.0f);
    EXPECT_FLOAT_EQ(cameras[0]->rect.width, 1.0f);
    // At scroll 0 panel 1 is 1 x 1.3 screen widths away, which is past the edge.
    EXPECT_FALSE(cameras[1]->enabled()) << "a neighbour at rest is off screen";
    EXPECT_FALSE(cameras[2]->enabled());

    world.contexts.ui().ReplacePanelHorizontalScrollPosition(0.5f);
    world.Frames(1);
    // p = 0.5 x 1.3 for panel 0, -0.5 x 1.3 for panel 1.
    EXPECT_NEAR(cameras[0]->rect.width, 1.0f - 0.65f, 1e-4f);
    // Panel 1 now starts at 0.65 of the screen width, which is less than 1, so its camera is on.
    // Panel 2 would start at 1.5 x 1.3 = 1.95 and stays off.
    EXPECT_NEAR(cameras[1]->rect.x, 0.65f, 1e-4f);
    EXPECT_TRUE(cameras[1]->enabled());
    EXPECT_FALSE(cameras[2]->enabled());
}

TEST(PanelViewPosition, PanelsSitOnePanelWidthApart) {
    const engine::Screen screen(1080, 1920, 420.0f);
    const UiConfig config;
    // (1080 / 1920 x 1920 + 2 x 300) per panel.
    EXPECT_FLOAT_EQ(PanelView::TargetX(config, screen, 1.0f, 0), -1680.0f);
    // The position is (index - scroll) x 1680, so index 1 at scroll 0.5 lands halfway, at 840.
    EXPECT_FLOAT_EQ(PanelView::TargetX(config, screen, 1.0f, 2), 1680.0f);
    EXPECT_FLOAT_EQ(PanelView::TargetX(config, screen, 0.5f, 1), 840.0f);
    const engine::Screen minimised(0, 0, 420.0f);
    // A height of 0 gives no usable aspect; as 1 x 1 the panel width becomes 1 x 1920 + 600 =
    // 2520.
    EXPECT_FLOAT_EQ(PanelView::TargetX(config, minimised, 1.0f, 0), -(1920.0f + 600.0f)) << "counts as 1 x 1";
}

TEST(ScalableContainerWidth, FollowsTheAspectWithinItsLimits) {
    Testing::UiWorld world;
    engine::GameObject& object = world.runtime.CreateGameObject("Bar");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({10.0f, 120.0f});
    auto& container = object.AddComponent<ScalableContainer>();
    struct Case {
        int width;
        int height;
        float expected;
    };
    // The width is 600 x aspect, capped at 450: 1080 / 1920 gives 337.5, while a square screen
    // would give 600 and is cut to 450. A 0 x 0 screen gets the same width as the square one.
    for (const Case& c : {Case{1080, 2400, 270.0f}, Case{1536, 2048, 450.0f}, Case{1000, 1000, 450.0f},
                          Case{1080, 1920, 337.5f}, Case{0, 0, 450.0f}}) {
        const engine::Screen screen(c.width, c.height, 420.0f);
        container.Init(screen);
        EXPECT_FLOAT_EQ(rect.sizeDelta().x, c.expected) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(rect.sizeDelta().y, 120.0f);
    }
}

} // namespace
} // namespace Ostrel
