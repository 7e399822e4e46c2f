/*
 * Checks a text label as part of the UI: its measured text drives the content fitter and the
 * vertical group, its style can be copied with the colour, and its text reaches the draw list.
 * Each test builds objects under one canvas. Where geometry or drawing is examined, Frame() has to
 * run first so that the layout is up to date.
 */
#include "../Ui/UiTestSupport.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/LayoutGroup.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class TextLabelTest : public ::testing::Test, public UiFixture {
protected:
    // The initializer runs after the UiFixture base is constructed, so the canvas can be made
    // here, and each test gets a new one.
    Canvas& canvas_ = MakeCanvas("Main");

    TextLabel& MakeLabel(const std::string& name, Transform& parent, const std::string& text,
                         float fontSize) {
        // The box starts at 200 x 50. That size stays unless a fitter or layout group overrides
        // it.
        RectTransform& rect = MakeBox(name, parent, {200, 50});
        auto& label = rect.gameObject().AddComponent<TextLabel>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        return label;
    }
};

TEST_F(TextLabelTest, FitterSizesTheLabelToItsText) {
    TextLabel& label = MakeLabel("Title", canvas_.transform(), "Hello <sprite name=Star>", 40);
    auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    // Six characters of 20 and a sprite of 40, one line of 40.
    EXPECT_EQ(label.rectTransform().rect().size(), glm::vec2(160, 40));

    // Changing the text must lead to a new size on the next frame: two characters of 20 give 40.
    label.SetText("Hi");
    Frame();
    EXPECT_EQ(label.rectTransform().rect().size(), glm::vec2(40, 40));
}

TEST_F(TextLabelTest, LabelsInAVerticalGroupWrapAtTheGroupWidth) {
    RectTransform& column = MakeRect("Column", canvas_.transform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 0});
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    // The group sets the size of its children, so their initial 200 x 50 boxes do not survive; the
    // width comes from the 100 wide column.
    group.SetChildControlSize(true, true);
    group.SetChildForceExpand(true, false);
    column.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    TextLabel& first = MakeLabel("First", column.transform(), "aaa bbb ccc", 20);
    TextLabel& second = MakeLabel("Second", column.transform(), "dd", 20);
    Frame();
    // "aaa bbb" is 70 wide, so at 100 the first label takes two lines.
    EXPECT_EQ(ScreenBounds(first.rectTransform()), (Rect{0, 1880, 100, 40}));
    // Screen y grows upwards: the first label spans 1880 to 1920, and the second ends at 1860 + 20
    // = 1880, directly below it.
    EXPECT_EQ(ScreenBounds(second.rectTransform()), (Rect{0, 1860, 100, 20}));
    // The column starts with height 0 and is fitted to 40 + 20.
    EXPECT_EQ(column.rect().height, 60);
    EXPECT_EQ(first.LayoutLines().lineWidths, (std::vector<float>{70, 30}));
}

TEST_F(TextLabelTest, StyleCopiesCarryTheColourIntoTheGraphic) {
    TextLabel& from = MakeLabel("From", canvas_.transform(), "x", 30);
    from.color = {1, 0, 0, 0.5f};
    from.SetAlignment(TextAlignment::MidlineRight);
    from.SetRightToLeft(true);
    TextLabel& to = MakeLabel("To", canvas_.transform(), "y", 12);
    // The size 12 set on the target is replaced by 30, while its text stays its own.
    to.SetStyle(from.styleWithColor());
    EXPECT_EQ(to.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(to.fontSize(), 30);
    EXPECT_EQ(to.alignment(), TextAlignment::MidlineRight);
    EXPECT_TRUE(to.rightToLeft());
    EXPECT_EQ(to.text(), "y");
}

TEST_F(TextLabelTest, DrawListCarriesTextStyleAndGroupAlpha) {
    RectTransform& panel = MakeBox("Panel", canvas_.transform(), {400, 400});
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    TextLabel& label = MakeLabel("Score", panel.transform(), "<sprite name=Coin>12", 30);
    label.color = {0, 1, 0, 0.8f};
    Frame();
    const DrawList list = ui.BuildDrawList();
    // The panel and its group add no item of their own, so the label is the single entry.
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawKind::Text);
    EXPECT_EQ(item.text, "<sprite name=Coin>12");
    EXPECT_EQ(item.textStyle->fontSize, 30);
    // The label's alpha is multiplied by the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(item.color.a, 0.4f);
    // The item keeps the raw sprite tag, while the dump shows it as [Coin]. The box is centred on
    // (540, 960): 440 + 100 and 935 + 25.
    EXPECT_NE(ui.DumpTree().find("Score [440.0, 935.0, 200.0 x 50.0] text \"[Coin]12\" size=30"),
              std::string::npos)
        << ui.DumpTree();
}

} // namespace
} // namespace engine::testing
