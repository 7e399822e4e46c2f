#include "Engine/Ui/CutoutMask.h"
#include "Engine/Ui/DrawList.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

// A button under a full-screen overlay whose cut-out is fitted over the button.
struct SpotlightScene {
    explicit SpotlightScene(UiFixture& f)
        : main(f.MakeCanvas("Main"))
        , button(f.MakeBox("Button", main.transform(), {200, 100}, {0, -400}))
        , overlay(f.MakeRect("Overlay", main.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}))
        , mask(overlay.gameObject().AddComponent<CutoutMask>()) {
        AddImage(button);
        AddImage(overlay, glm::vec4(0, 0, 0, 0.6f));
        mask.fitTarget = Ref<RectTransform>(button);
    }

    std::string TopHit(UiFixture& f, glm::vec2 point) const {
        const auto hits = f.ui.RaycastAll(point);
        return hits.empty() ? std::string("nothing") : hits.front().gameObject.Get()->name();
    }

    Canvas& main;
    RectTransform& button;
    RectTransform& overlay;
    CutoutMask& mask;
};

TEST(CutoutMaskTest, TheHoleLetsRaysThroughToTheButtonAndTheRestOfTheOverlayBlocks) {
    // The button spans x 440..640, y 510..610 on the 1080 x 1920 screen.
    struct Case {
        glm::vec2 point;
        glm::vec3 offset;
        const char* top;
    };
    const Case cases[] = {
        {{540, 560}, {0, 0, 0}, "Button"},    // the middle of the hole
        {{445, 515}, {0, 0, 0}, "Button"},    // just inside a corner
        {{430, 560}, {0, 0, 0}, "Overlay"},   // just beside the button
        {{540, 960}, {0, 0, 0}, "Overlay"},   // far from it
        {{430, 560}, {20, 20, 0}, "nothing"}, // the grown hole reaches past the button
        {{540, 625}, {0, 20, 0}, "nothing"},
        {{410, 560}, {20, 20, 0}, "Overlay"}, // and no further than the offset
    };
    for (const Case& c : cases) {
        UiFixture f;
        SpotlightScene scene(f);
        scene.mask.offset = c.offset;
        f.Frame();
        EXPECT_EQ(scene.TopHit(f, c.point), c.top) << c.point.x << ", " << c.point.y;
    }
}

TEST(CutoutMaskTest, WithoutATargetOrWithItHiddenTheOverlayBlocksEverywhere) {
    UiFixture f;
    SpotlightScene scene(f);
    scene.mask.fitTarget = nullptr;
    f.Frame();
    EXPECT_EQ(scene.TopHit(f, {540, 560}), "Overlay");
    scene.mask.fitTarget = Ref<RectTransform>(scene.button);
    scene.button.gameObject().SetActive(false);
    f.Frame();
    EXPECT_EQ(scene.TopHit(f, {540, 560}), "Overlay");
}

TEST(CutoutMaskTest, MarksTheOverlaysDrawItemWithTheHoleCorners) {
    UiFixture f;
    SpotlightScene scene(f);
    f.Frame();
    DrawItem item;
    scene.mask.ModifyDrawItem(item);
    ASSERT_TRUE(item.cutout);
    EXPECT_FLOAT_EQ(item.cutoutCorners[0].x, 440.0f);
    EXPECT_FLOAT_EQ(item.cutoutCorners[0].y, 510.0f);
    EXPECT_FLOAT_EQ(item.cutoutCorners[2].x, 640.0f);
    EXPECT_FLOAT_EQ(item.cutoutCorners[2].y, 610.0f);
}

} // namespace
} // namespace engine::testing
