/*
 * Follows text through its stages: markup is parsed into runs, runs are broken into measured
 * lines, and the lines are placed in a rectangle by alignment. UTF-8 decoding and the TextContent
 * class that ties text and style together are tested as well. Fixed advance metrics make the
 * expected sizes simple products of character count and font size, so they can be checked by hand.
 */
#include "Engine/Core/EnumNames.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextContent.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/TextMetrics.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

using Kind = TextRun::Kind;

TEST(RichTextTest, SpriteTagsBecomeRunsAndOtherTagsAreDropped) {
    struct Case {
        const char* text;
        bool rich;
        std::vector<TextRun> expected;
    };
    // Dropping a tag joins the characters around it into one run, as in "Bold red". Angle brackets
    // that do not form a tag stay as text, and a sprite tag with an empty name yields no run at
    // all.
    const Case cases[] = {
        {"<sprite name=Coin> 100", true, {{Kind::Sprite, "Coin"}, {Kind::Characters, " 100"}}},
        {"Press <sprite name=\"A\">!",
         true,
         {{Kind::Characters, "Press "}, {Kind::Sprite, "A"}, {Kind::Characters, "!"}}},
        {"<b>Bold</b> <color=#ff0000>red</color>", true, {{Kind::Characters, "Bold red"}}},
        {"a < b and c>d", true, {{Kind::Characters, "a < b and c>d"}}},
        {"<unclosed", true, {{Kind::Characters, "<unclosed"}}},
        {"<b>literal</b>", false, {{Kind::Characters, "<b>literal</b>"}}},
        {"one\ntwo", true, {{Kind::Characters, "one"}, {Kind::LineBreak, ""}, {Kind::Characters, "two"}}},
        {"<sprite name=>", true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.text, c.rich), c.expected) << c.text;
}

TEST(RichTextTest, Utf8DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("n\xc3\xa9"), U"n\u00e9");
    EXPECT_EQ(DecodeUtf8("\xe2\x82\xac"), U"\u20ac");
    // The literal is split because "\xffb" would be read as one long hex escape. Decoding has to
    // go on after the bad byte, so the 'b' survives.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              U"a\ufffdb");
    // A lead byte with nothing after it gives one replacement character.
    EXPECT_EQ(DecodeUtf8("\xc3"), U"\ufffd");
}

// Fixed advance: a character is half the font size wide, a sprite the whole
// font size; a line is one font size high.
TEST(TextLayoutTest, FixedAdvanceSizesOfTextSpritesAndLines) {
    struct Case {
        const char* text;
        bool rich;
        float fontSize;
        float maxWidth;
        std::vector<float> lines;
        float height;
    };
    // At font size 20 a character is 10 wide. "aaa bbb" takes 70 and fits in 75, but adding " ccc"
    // makes 110 and wraps; at a limit of exactly 110 it stays on one line. Spaces at a break count
    // for neither line, even three of them. A word wider than the limit is not split, so ten
    // letters keep their width of 100. Empty text has no lines and no height.
    const Case cases[] = {
        {"Play", true, 40, kNoWrapping, {80}, 40},
        {"<sprite name=Coin> 100", true, 40, kNoWrapping, {120}, 40},
        {"<b>Hi</b>", true, 40, kNoWrapping, {40}, 40},
        {"<b>Hi</b>", false, 40, kNoWrapping, {180}, 40},
        {"A\nBBB", true, 20, kNoWrapping, {10, 30}, 40},
        {"aaa bbb ccc", true, 20, 75, {70, 30}, 40},
        {"aaa bbb ccc", true, 20, 110, {110}, 20},
        {"aaa   bbb", true, 20, 40, {30, 30}, 40},
        {"aaaaaaaaaa", true, 20, 50, {100}, 20},
        {"", true, 20, kNoWrapping, {}, 0},
    };
    const FixedAdvanceTextMetrics metrics;
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = c.fontSize;
        style.richText = c.rich;
        const TextLayoutResult layout = LayoutText(ParseRichText(c.text, c.rich), style, metrics, c.maxWidth);
        EXPECT_EQ(layout.lineWidths, c.lines) << c.text << " in " << c.maxWidth;
        EXPECT_EQ(layout.height, c.height) << c.text;
    }
}

TEST(TextLayoutTest, AlignmentRowsPlaceTheFirstBaseline) {
    // Font size 20: ascent 16, cap height 14, midline 7; one line of 40.
    struct Case {
        TextAlignment alignment;
        int lines;
        float baseline;
        float left;
    };
    // Baselines are measured upwards in a rectangle 100 high. TopLeft gives 100 - 16 = 84. Two
    // centred lines form a block of 40 whose top is at 70, so the first baseline is 54. The
    // baseline, midline and capline rows put that feature of the first line at 50: 50, 50 - 7 = 43
    // and 50 - 14 = 36. Horizontally, 200 - 40 leaves 160 for right and 80 for centre.
    const Case cases[] = {
        {TextAlignment::TopLeft, 1, 84, 0},       {TextAlignment::Center, 1, 44, 80},
        {TextAlignment::Center, 2, 54, 80},       {TextAlignment::BottomRight, 1, 4, 160},
        {TextAlignment::BottomRight, 2, 24, 160}, {TextAlignment::BaselineLeft, 1, 50, 0},
        {TextAlignment::MidlineLeft, 1, 43, 0},   {TextAlignment::CaplineRight, 1, 36, 160},
        {TextAlignment::Baseline, 2, 50, 80},
    };
    const FixedAdvanceTextMetrics metrics;
    TextStyle style;
    style.fontSize = 20;
    for (const Case& c : cases) {
        const TextLayoutResult layout =
            LayoutText(ParseRichText(c.lines == 1 ? "four" : "four\nfour", true), style, metrics);
        const TextPlacement placement = PlaceText(layout, Rect{0, 0, 200, 100}, c.alignment);
        EXPECT_EQ(placement.firstBaseline, c.baseline) << EnumName(c.alignment) << " " << c.lines;
        EXPECT_EQ(placement.lineLefts.front(), c.left) << EnumName(c.alignment);
    }
}

TEST(TextLayoutTest, AlignmentRowsAndColumnsCompose) {
    for (const auto& [name, alignment] : kTextAlignments) {
        EXPECT_EQ(AlignmentOf(RowOf(alignment), ColumnOf(alignment)), alignment) << name;
    }
    // The round trip above would also pass if rows or columns were swapped consistently, so a few
    // pairs are checked by name.
    EXPECT_EQ(RowOf(TextAlignment::CaplineLeft), TextRow::Capline);
    EXPECT_EQ(ColumnOf(TextAlignment::MidlineRight), TextColumn::Right);
    EXPECT_EQ(AlignmentOf(TextRow::Baseline, TextColumn::Right), TextAlignment::BaselineRight);
}

// Fills the inherited text and style directly, so TextContent can be tested without a label or UI.
class Content : public TextContent {
public:
    Content(std::string text, TextStyle style) {
        text_ = std::move(text);
        style_ = std::move(style);
    }
};

TEST(TextContentTest, DisplayTextReversesRightToLeftLinesButKeepsSpriteNames) {
    TextStyle style;
    EXPECT_EQ(Content("<b>abc</b>", style).DisplayText(), "abc");
    style.rightToLeft = true;
    // Lines are reversed one by one, so the second stays second. Within a line both the runs and
    // their characters are reversed, but a sprite's name is written whole.
    EXPECT_EQ(Content("ab<sprite name=Coin>\nxy", style).DisplayText(), "[Coin]ba\nyx");
    // Reversal works on code points: the two bytes of the accented letter keep their order.
    EXPECT_EQ(Content("n\xc3\xa9", style).DisplayText(), "\xc3\xa9n");
}

TEST(TextContentTest, PreferredSizesAddMarginsAndFollowTheActiveMetrics) {
    TextStyle style;
    style.fontSize = 20;
    style.margin = {5, 2, 3, 4}; // left, top, right, bottom
    const Content content("aaa bbb", style);
    EXPECT_EQ(content.PreferredWidth(), 70 + 8);
    // The margins take 5 + 3 = 8 from the width, leaving 50. The text needs 70, so it wraps into
    // two lines of 20, and top and bottom add 2 + 4 = 6.
    EXPECT_EQ(content.PreferredHeight(50 + 8), 40 + 6);

    struct OneUnit final : ITextMetrics {
        float Advance(char32_t, const TextStyle&) const override { return 1; }
        float SpriteAdvance(std::string_view, const TextStyle&) const override { return 3; }
        VerticalMetrics Vertical(const TextStyle&) const override { return {2, 1, 2, 3}; }
    };
    // The active metrics are shared state. The same content must measure differently at once, 7
    // characters of 1, so a size kept from the earlier call would fail here.
    TextMetrics::SetActive(std::make_shared<OneUnit>());
    EXPECT_EQ(content.PreferredWidth(), 7 + 8);
    // Null brings the default metrics back, as the next line confirms; without this, later tests
    // would measure with one-unit characters.
    TextMetrics::SetActive(nullptr);
    EXPECT_EQ(content.PreferredWidth(), 70 + 8);
}

} // namespace
} // namespace engine
