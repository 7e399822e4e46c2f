/*
 * Builds trees with layout groups, fitters and images, lets the layout pass run and compares the
 * resulting rectangles. The group and grid tests go through ExpectAtBothSizes, which runs the
 * frames itself, so they change settings and then call it. The fitter and image tests run their
 * own frames or force a rebuild, because they are about when a layout happens and what size is
 * asked for. Expected rectangles are x, y, width and height from the bottom-left corner of the
 * screen.
 */
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/LayoutUtility.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// UiFixture is a base class, so it is fully built before canvas_ is initialised and MakeCanvas can
// be called there.
class LayoutGroupTest : public ::testing::Test, public UiFixture {
protected:
    Canvas& canvas_ = MakeCanvas("Main", {1080, 1920}, 0.5f);

    // Expects `rect` at `full` on a 1080 x 1920 screen and at half of it on
    // a 540 x 960 one (the canvas keeps its size, its scale halves).
    void ExpectAtBothSizes(const std::vector<std::pair<RectTransform*, Rect>>& expected) {
        // The screen stays at half size on return. A further call begins at full size again, but
        // code that runs its own frame after this would see 540 x 960.
        for (const float scale : {1.0f, 0.5f}) {
            screen = glm::vec2(1080, 1920) * scale;
            Frame();
            for (const auto& [rect, full] : expected) {
                // For example {340, 1630, 400, 190} becomes {170, 815, 200, 95} on the small
                // screen.
                const Rect wanted{full.x * scale, full.y * scale, full.width * scale, full.height * scale};
                EXPECT_TRUE(Near(ScreenBounds(*rect), wanted))
                    << rect->gameObject().name() << " at scale " << scale << ": "
                    << Describe(ScreenBounds(*rect)) << ", expected " << Describe(wanted);
            }
        }
    }
};

TEST_F(LayoutGroupTest, VerticalGroupWithFitterStacksChildrenAndLeavesTheIgnoredOneAlone) {
    RectTransform& panel =
        MakeRect("Panel", canvas_.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 0});
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10, 10, 10, 10});
    group.SetSpacing(5);
    // The group sets the children's widths but leaves their heights alone, so the 10 given as
    // width is overwritten while 50, 80 and 30 survive.
    group.SetChildControlSize(true, false);
    group.SetChildForceExpand(true, false);
    // The panel starts with height 0 and gets its real height from the fitter, which asks the
    // group for its preferred size.
    panel.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    RectTransform& a = MakeBox("A", panel.transform(), {10, 50});
    RectTransform& b = MakeBox("B", panel.transform(), {10, 80});
    RectTransform& ignored = MakeBox("Ignored", panel.transform(), {20, 20});
    // Placed between B and C so that a gap or an extra spacing would appear if the group still
    // counted it.
    ignored.gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectTransform& c = MakeBox("C", panel.transform(), {10, 30});
    RectTransform& hidden = MakeBox("Hidden", panel.transform(), {10, 500});
    // An inactive child must take no room; its 500 units would be plain to see in the panel's
    // height.
    hidden.gameObject().SetActive(false);

    // Height 10 + 50 + 5 + 80 + 5 + 30 + 10; children span the padded width.
    ExpectAtBothSizes({{&panel, {340, 1630, 400, 190}},
                       {&a, {350, 1760, 380, 50}},
                       {&b, {350, 1675, 380, 80}},
                       {&c, {350, 1640, 380, 30}},
                       {&ignored, {530, 1715, 20, 20}}});
    // The group must leave the anchors of an ignored child alone too, not only its position.
    EXPECT_EQ(ignored.anchorMin(), glm::vec2(0.5f, 0.5f));
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesRoomByMinimumPreferredAndFlexibleSizes) {
    RectTransform& row = MakeRect("Row", canvas_.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    group.SetChildControlSize(true, true);
    // With force expand off, the extra width is shared by the elements' own flexible widths alone,
    // so the cell with 0 gets nothing.
    group.SetChildForceExpand(false, false);
    std::vector<RectTransform*> cells;
    for (const float flexible : {1.0f, 0.0f, 2.0f}) {
        RectTransform& cell = MakeBox("Cell" + std::to_string(cells.size()), row.transform(), {10, 10});
        auto& element = cell.gameObject().AddComponent<LayoutElement>();
        element.SetMinWidth(50);
        element.SetPreferredWidth(100);
        element.SetFlexibleWidth(flexible);
        element.SetPreferredHeight(40);
        cells.push_back(&cell);
    }
    // 80 units beyond the preferred 320 are shared 1 : 0 : 2; the cells keep
    // their preferred height at the top.
    ExpectAtBothSizes({{cells[0], {0, 60, 126.67f, 40}},
                       {cells[1], {136.67f, 60, 100, 40}},
                       {cells[2], {246.67f, 60, 153.33f, 40}}});

    // Between the minimum (170) and preferred (320) widths every cell gets
    // the same share of the way: (245 - 170) / 150 = a half.
    row.SetSizeDelta({245, 100});
    group.SetChildAlignment(LayoutAlignment::LowerRight);
    // Each cell is 50 + 0.5 x 50 = 75 wide. Three of them and two gaps fill the 245 exactly, so
    // only the lower half of the alignment shows: y drops from 60 to 0.
    ExpectAtBothSizes(
        {{cells[0], {0, 0, 75, 40}}, {cells[1], {85, 0, 75, 40}}, {cells[2], {170, 0, 75, 40}}});
}

TEST_F(LayoutGroupTest, GridFillsFixedColumnsFromTheStartCorner) {
    // The grid's own 10 x 10 and the cells' 1 x 1 are placeholders that the fitter and the cell
    // size replace.
    RectTransform& grid = MakeRect("Grid", canvas_.transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10});
    auto& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100, 100});
    layout.SetSpacing({10, 10});
    layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(3);
    auto& fitter = grid.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    cells.reserve(5);
    for (int i = 0; i < 5; ++i)
        cells.push_back(&MakeBox("Cell" + std::to_string(i), grid.transform(), {1, 1}));
    // Five cells in three columns need two rows: 3 x 100 + 2 x 10 = 320 wide and 2 x 100 + 10 =
    // 210 high. The top edge is fixed at 1920, so the grid's y is 1710 and the first row sits at
    // 1820.
    ExpectAtBothSizes({{&grid, {0, 1710, 320, 210}},
                       {cells[0], {0, 1820, 100, 100}},
                       {cells[2], {220, 1820, 100, 100}},
                       {cells[3], {0, 1710, 100, 100}},
                       {cells[4], {110, 1710, 100, 100}}});

    layout.SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    // Filling now runs leftwards and upwards: cell 0 takes the lower right corner and cell 3, the
    // first of the second row, lands right above it.
    ExpectAtBothSizes({{cells[0], {220, 1710, 100, 100}}, {cells[3], {220, 1820, 100, 100}}});
}

TEST_F(LayoutGroupTest, ReenablingAFitterRefitsAtOnce) {
    RectTransform& panel = MakeRect("Panel", canvas_.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 0});
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpand(false, false);
    auto& fitter = panel.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform& child = MakeBox("Child", panel.transform(), {100, 40});
    Frame();
    EXPECT_EQ(panel.rect().height, 40);

    // Changing the child does not refit the panel by itself; the old height stays until a layout
    // runs.
    child.SetSizeDelta({100, 70});
    EXPECT_EQ(panel.rect().height, 40) << "the layout pass has not run yet";
    fitter.SetEnabled(false);
    fitter.SetEnabled(true);
    // No frame has run since the child changed, so the new height can only come from switching the
    // fitter back on.
    EXPECT_EQ(panel.rect().height, 70);

    child.SetSizeDelta({100, 90});
    // The second way to get a result without a frame, this time with the fitter left enabled.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(panel.rect().height, 90);
}

TEST_F(LayoutGroupTest, ImagesAskForTheirSpriteSize) {
    Sprite sprite;
    sprite.size = {64, 32};
    // All four borders differ, so a sum over the wrong pair of sides would give a different size.
    sprite.border = {10, 5, 12, 7};
    RectTransform& rect = MakeBox("Icon", canvas_.transform(), {1, 1});
    auto& image = rect.gameObject().AddComponent<Image>();
    image.SetSprite(&sprite);
    auto& fitter = rect.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    struct Case {
        ImageType type;
        float pixelsPerUnit;
        glm::vec2 expected;
    };
    // A sliced image asks only for its borders: 10 + 12 = 22 by 5 + 7 = 12. At 100 pixels per unit
    // the sprite's size is taken as it is, and at 200 it is halved.
    const Case cases[] = {{ImageType::Simple, 100, {64, 32}},
                          {ImageType::Sliced, 100, {22, 12}},
                          {ImageType::Filled, 100, {64, 32}},
                          {ImageType::Simple, 200, {32, 16}}};
    for (const Case& c : cases) {
        sprite.pixelsPerUnit = c.pixelsPerUnit;
        image.SetType(c.type);
        // The sprite's pixelsPerUnit is a plain field, so writing it tells nobody. The rectangle
        // has to be marked by hand before the frame.
        LayoutRebuilder::MarkLayoutForRebuild(rect);
        Frame();
        EXPECT_EQ(rect.rect().size(), c.expected) << static_cast<int>(c.type) << " at " << c.pixelsPerUnit;
    }
    // A layout element of higher priority wins over the image.
    rect.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(10);
    Frame();
    // The loop ends with the simple type at 200 pixels per unit, so the image asks for 32 x 16.
    // The element sets only a width: 10 replaces the 32, while the image still answers for the
    // height.
    EXPECT_EQ(LayoutUtility::GetPreferredSize(rect, RectAxis::Horizontal), 10);
    EXPECT_EQ(LayoutUtility::GetPreferredSize(rect, RectAxis::Vertical), 16);
}

TEST(ImageFillTest, FillAmountReadsClampedToTheUnitRange) {
    Runtime runtime;
    GameObject& object = runtime.CreateGameObject("Bar");
    auto& image = object.AddComponent<Image>();
    // Only the first entry names its type and the other two are converted to it. The values go
    // below, inside and above the range, and the inner one must come back unchanged.
    for (const auto& [given, expected] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}}) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.fillAmount(), expected);
    }
}

} // namespace
} // namespace engine::testing
