/*
 * Checks where rectangles land on screen for given anchors, pivots, offsets and parents, by
 * comparing computed bounds with corners worked out by hand. The tests build objects in a runtime
 * of their own, set the shared screen size and step a frame before the first bounds are read.
 * Bounds count from the lower-left corner of the screen with y upwards, and ScreenBounds rounds
 * them to 0.01, which is why they can be compared with plain equality.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

struct Placement {
    const char* name;
    // Anchors are fractions of the parent, (0, 0) being its lower-left and (1, 1) its upper-right
    // corner; equal anchors mark a point, different ones span an area.
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    // A fraction of the rectangle's own size that may lie outside 0 to 1: pivot (2, -1) on a 100 x
    // 100 box centred at (540, 960) puts the lower-left corner at 540 - 200 = 340 and 960 + 100 =
    // 1060.
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    // Added to the size the anchors span, so it is negative for a stretched rectangle smaller than
    // its parent: 1080 - 40 = 1040 wide.
    glm::vec2 sizeDelta;
    // Expected screen bounds at 1080 x 1920 (scale 1) and at 540 x 960 (scale 0.5).
    Rect atFullSize;
    Rect atHalfSize;
};

// The canvas keeps 1080 x 1920 units on both screens; every expectation is
// worked out from the anchors by hand.
const Placement kPlacements[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {440, 910, 200, 100},
     {220, 455, 100, 50}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}, {10, 920, 50, 25}},
    {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {60, 40}, {1010, 10, 60, 40}, {505, 5, 30, 20}},
    // Offsets 10, 20 from the lower-left and 30, 40 in from the upper-right.
    {"stretched",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-10, -10},
     {-40, -60},
     {10, 20, 1040, 1860},
     {5, 10, 520, 930}},
    {"stretched across the top",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -100},
     {-100, 200},
     {50, 1620, 980, 200},
     {25, 810, 490, 100}},
    {"pivot off the rectangle",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {2, -1},
     {0, 0},
     {100, 100},
     {340, 1060, 100, 100},
     {170, 530, 50, 50}},
};

class RectLayoutTest : public ::testing::Test, public UiFixture {};

TEST_F(RectLayoutTest, PlacementsMatchHandComputedCornersAtTwoScreenSizes) {
    Canvas& canvas = MakeCanvas("Main", {1080, 1920}, 0.5f);
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        RectTransform& rect = MakeRect(p.name, canvas.transform(), p.anchorMin, p.anchorMax, p.pivot,
                                       p.anchoredPosition, p.sizeDelta);
        screen = {1080, 1920};
        // The new screen size reaches the module through the fixture's callback, so a frame has to
        // run before the bounds are compared.
        Frame();
        EXPECT_EQ(ScreenBounds(rect), p.atFullSize) << Describe(ScreenBounds(rect));
        screen = {540, 960};
        Frame();
        EXPECT_EQ(ScreenBounds(rect), p.atHalfSize) << Describe(ScreenBounds(rect));
        // Anchored positions are in canvas units, so halving the scale must leave them as they
        // were set.
        EXPECT_EQ(rect.anchoredPosition(), p.anchoredPosition);
        runtime.DestroyImmediate(rect.gameObject());
    }
}

// The expected blend multiplies rather than averages: 2160 x 1920 is 2 times the reference width
// and 1 times its height, and halfway gives the square root of 2, not 1.5.
TEST_F(RectLayoutTest, ScalerMatchesWidthHeightOrABlendOfBoth) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expectedScale;
    };
    // Reference 1080 x 1920; a landscape 1920 x 1080 screen is 16/9 wide and
    // 9/16 high against it, so matching halfway keeps a scale of 1.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1920, 1080}, 0.5f, 1.0f},
        {{1920, 1080}, 0.0f, 1920.0f / 1080.0f},
        {{1920, 1080}, 1.0f, 1080.0f / 1920.0f},
        {{2160, 1920}, 0.5f, 1.41421356f},
    };
    Canvas& canvas = MakeCanvas("Main", {1080, 1920}, 0.5f);
    auto& scaler = *canvas.gameObject().GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe({0, 0, c.screen.x, c.screen.y}) + " match " + std::to_string(c.match));
        screen = c.screen;
        scaler.matchWidthOrHeight = c.match;
        Frame();
        EXPECT_NEAR(canvas.scaleFactor(), c.expectedScale, 1e-4f);
        // The canvas's own rectangle is in canvas units, so it shrinks as the scale grows: 1920 x
        // 1080 matched by width has scale 1.778 and a rectangle of 1080 x 607.5.
        const Rect full = canvas.rectTransform().rect();
        EXPECT_NEAR(full.width * canvas.scaleFactor(), c.screen.x, 1e-2f);
        EXPECT_NEAR(full.height * canvas.scaleFactor(), c.screen.y, 1e-2f);
        EXPECT_EQ(ScreenBounds(canvas.rectTransform()), (Rect{0, 0, c.screen.x, c.screen.y}));
    }
}

TEST_F(RectLayoutTest, StretchedChildFollowsItsParentsResizeAndKeepsItsOffsets) {
    Canvas& canvas = MakeCanvas("Main");
    RectTransform& panel = MakeBox("Panel", canvas.transform(), {400, 300});
    RectTransform& inner = MakeRect("Inner", panel.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Offsets run from the anchors to the corners, so the upper-right one is negative when it
    // points inwards.
    inner.SetOffsetMin({10, 10});
    inner.SetOffsetMax({-10, -20});
    RectTransform& badge = MakeRect("Badge", inner.transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    Frame();
    // Without a reference resolution one unit is one pixel here. The panel spans 340 to 740 and
    // 810 to 1110, so the inner rectangle spans 350 to 730 and 820 to 1090.
    EXPECT_EQ(ScreenBounds(inner), (Rect{350, 820, 380, 270}));
    EXPECT_EQ(ScreenBounds(badge), (Rect{710, 1070, 20, 20}));

    panel.SetSizeDelta({600, 300});
    // No frame: the rectangles are computed from the parents on every read.
    EXPECT_EQ(ScreenBounds(inner), (Rect{250, 820, 580, 270}));
    // The panel's right edge moves from 740 to 840, which carries the badge 100 to the right
    // through two levels of parents.
    EXPECT_EQ(ScreenBounds(badge), (Rect{810, 1070, 20, 20}));
    EXPECT_EQ(inner.offsetMin(), glm::vec2(10, 10));
    EXPECT_EQ(inner.offsetMax(), glm::vec2(-10, -20));
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(RectLayoutTest, AnchoredPositionAndTransformMovesAgree) {
    Canvas& canvas = MakeCanvas("Main");
    RectTransform& rect = MakeRect("Box", canvas.transform(), {0, 0}, {0, 0}, {0, 0}, {100, 200}, {50, 50});
    Frame();
    EXPECT_EQ(ScreenBounds(rect), (Rect{100, 200, 50, 50}));
    // A move of the transform (a tween, say) shows in the anchored position.
    rect.transform().SetLocalPosition(rect.transform().localPosition() + glm::vec3(5, -5, 0));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(105, 195));
    rect.SetAnchoredPosition3D({1, 2, 3});
    EXPECT_EQ(rect.anchoredPosition3D(), glm::vec3(1, 2, 3));
    EXPECT_EQ(ScreenBounds(rect), (Rect{1, 2, 50, 50}));
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 80);
    EXPECT_EQ(rect.rect().width, 80);
}

TEST_F(RectLayoutTest, DataPositionIsAppliedUnderTheParentOnWaking) {
    Canvas& canvas = MakeCanvas("Main");
    GameObject& object = runtime.CreateGameObject("Late");
    // The object is inactive before the component is added, so that waking waits for SetActive
    // below.
    object.SetActive(false);
    object.transform().SetParent(&canvas.transform(), false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    // Before waking, the anchored position is what the data says.
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 0));
    object.SetActive(true);
    Frame();
    // Size and pivot are left at their defaults, 100 x 100 about the centre, so the rectangle
    // reaches 50 beyond the canvas corner at (1080, 1920).
    EXPECT_EQ(ScreenBounds(rect), (Rect{1030, 1870, 100, 100}));

    // A copy keeps the anchored position under its new parent.
    RectTransform& other = MakeBox("Other", canvas.transform(), {300, 300});
    rect.SetAnchoredPosition({-10, -10});
    GameObject& copy = runtime.Instantiate(object, &other.transform());
    RectTransform& copyRect = *copy.GetComponent<RectTransform>();
    EXPECT_EQ(copyRect.anchoredPosition(), glm::vec2(-10, -10));
    // The new parent's upper-right corner is (690, 1110); 10 inwards puts the pivot at (680,
    // 1100), and half the size off that gives (630, 1050).
    EXPECT_EQ(ScreenBounds(copyRect), (Rect{630, 1050, 100, 100}));
}

} // namespace
} // namespace engine::testing
