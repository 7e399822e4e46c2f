/*
 * Tests for grid and stack layouts, a progress bar and a sprite animator, each on a bare engine
 * runtime without game contexts. The layout tests create sized children under a parent, run a
 * layout pass, and compare positions and the parent's grown size with worked numbers. The widget
 * tests set public fields, call the widget directly and read back the image or label it drives.
 * Time moves only through explicit steps, so tweens and frame changes can be checked partway.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Sprite.h"
#include "Sources/Features/Ui/Layout/BetterGridLayout.h"
#include "Sources/Features/Ui/Widgets/ProgressBarWidget.h"
#include "Sources/Features/Ui/Widgets/UISpriteAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    engine::RectTransform& Rect(const std::string& name, glm::vec2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& object = runtime_.CreateGameObject(name);
        if (parent != nullptr)
            object.transform().SetParent(&parent->transform(), false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }
    // A 420-wide grid (paddings 10 and 10, three a row, 100 x 160, spacing 10) of `count` children.
    BetterGridLayout& Grid(int count) {
        // The height starts at 0, so any height found later was set by the layout. The children
        // are appended to children_, which the caller must clear before building a second grid in
        // one test.
        engine::RectTransform& own = Rect("Grid", {420.0f, 0.0f});
        auto& grid = own.gameObject().AddComponent<BetterGridLayout>();
        grid.leftPadding = 10.0f;
        grid.rightPadding = 10.0f;
        for (int i = 0; i < count; ++i)
            children_.push_back(&Rect("Item" + std::to_string(i), {100.0f, 160.0f}, &own.gameObject()));
        return grid;
    }
    engine::RectTransform& Own(const BetterGridLayout& grid) {
        return *grid.gameObject().GetComponent<engine::RectTransform>();
    }

    engine::Runtime runtime_;
    // Declared after runtime_ because it is built on it, and so destroyed before it.
    engine::tween::TweenRunner tweens_{runtime_};
    std::vector<engine::RectTransform*> children_;
};

TEST_F(LayoutTest, SevenElementsSpreadOverThreeRows) {
    BetterGridLayout& grid = Grid(7);
    grid.UpdateElements(false);
    // Of the width 420, 400 is left between the paddings. Three elements take 300, and the other
    // 100 makes two gaps of 50, so columns start at 10, 160 and 310. Rows are 160 + 10 = 170
    // apart, and y falls because positions are measured down from the top.
    const std::vector<glm::vec2> expected = {{10, 0},     {160, 0},    {310, 0},  {10, -170},
                                             {160, -170}, {310, -170}, {10, -340}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(children_[i]->anchoredPosition(), expected[i]) << "element " << i;
        // Pivot and anchor are both moved to the top left corner, which is what lets the positions
        // above be read as offsets from the grid's own top left.
        EXPECT_EQ(children_[i]->pivot(), glm::vec2(0.0f, 1.0f));
        EXPECT_EQ(children_[i]->anchorMin(), glm::vec2(0.0f, 1.0f));
    }
    EXPECT_FLOAT_EQ(Own(grid).sizeDelta().y, 500.0f) << "3 x 160 + 2 x 10";
    EXPECT_FLOAT_EQ(Own(grid).sizeDelta().x, 420.0f) << "the width stays";
}

TEST_F(LayoutTest, HiddenChildrenGiveUpTheirSlots) {
    BetterGridLayout& grid = Grid(5);
    // Three ways to leave the layout: inactive, fully transparent through a canvas group, and
    // marked to be ignored. Two children remain, so they share one row and the height is that of a
    // single element, 160.
    children_[1]->gameObject().SetActive(false);
    children_[2]->gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    children_[3]->gameObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    grid.UpdateElements(false);
    EXPECT_EQ(children_[0]->anchoredPosition(), glm::vec2(10.0f, 0.0f));
    EXPECT_EQ(children_[4]->anchoredPosition(), glm::vec2(160.0f, 0.0f)) << "the next slot after the first";
    EXPECT_FLOAT_EQ(Own(grid).sizeDelta().y, 160.0f);
}

TEST_F(LayoutTest, ElementsPerLineFromFixedAndComputedCounts) {
    struct Case {
        const char* name;
        bool fixed;
        int fixedCount;
        float elementWidth;
        int expected;
    };
    for (const Case& c : {
             // The computed count is the inner width of 400 divided by the element width, and the
             // fixed count of 3 is ignored there. A width of 500 would give 0, and a width of 0
             // has no quotient; both must end as one, since a line has to hold at least one
             // element.
             Case{"fixed 1: one a row", true, 1, 100.0f, 1},
             Case{"fixed 0 counts as one", true, 0, 100.0f, 1},
             Case{"fixed -2 counts as one", true, -2, 100.0f, 1},
             Case{"computed: 400 / 100", false, 3, 100.0f, 4},
             Case{"computed: wider than the grid counts as one", false, 3, 500.0f, 1},
             Case{"computed: zero width counts as one", false, 3, 0.0f, 1},
         }) {
        // The pointers left from the previous case belong to a grid destroyed at the end of the
        // loop, and Grid appends, so without this children_[2] would be a dead object.
        children_.clear();
        BetterGridLayout& grid = Grid(3);
        grid.useFixedColumnsOrRows = c.fixed;
        grid.fixedColumnsOrRows = c.fixedCount;
        grid.elementSize.x = c.elementWidth;
        EXPECT_EQ(grid.ElementsPerLine(), c.expected) << c.name;
        grid.UpdateElements(false);
        // With one element a line there are no gaps to share out, so everything sits at the left
        // padding. The third element is two rows down, 2 x 170 = 340, and the height is 3 x 160 +
        // 2 x 10 = 500.
        if (c.expected == 1) {
            EXPECT_EQ(children_[2]->anchoredPosition(), glm::vec2(10.0f, -340.0f))
                << c.name << ": at the left padding";
            EXPECT_FLOAT_EQ(Own(grid).sizeDelta().y, 500.0f) << c.name;
        }
        runtime_.DestroyImmediate(grid.gameObject());
    }
}

TEST_F(LayoutTest, AHorizontalGridFillsColumnsAndGrowsRight) {
    engine::RectTransform& own = Rect("Columns", {0.0f, 360.0f});
    auto& grid = own.gameObject().AddComponent<BetterGridLayout>();
    grid.gridType = BetterGridLayout::GridType::Horizontal;
    // Here the fixed count is the number of elements in a column. The third child therefore opens
    // a second column at 100 + 10 = 110, and the width grows to 2 x 100 + 10 = 210, while the
    // height of 360 is only used to spread the elements.
    grid.fixedColumnsOrRows = 2;
    for (int i = 0; i < 3; ++i)
        children_.push_back(&Rect("Cell" + std::to_string(i), {100.0f, 160.0f}, &own.gameObject()));
    grid.UpdateElements(false);
    EXPECT_EQ(children_[1]->anchoredPosition(), glm::vec2(0.0f, -200.0f)) << "gap (360 - 160) / 1";
    EXPECT_EQ(children_[2]->anchoredPosition(), glm::vec2(110.0f, 0.0f));
    EXPECT_FLOAT_EQ(own.sizeDelta().x, 210.0f);
}

TEST_F(LayoutTest, AnAnimatedRelayoutFinishesTheRunningMoveFirst) {
    BetterGridLayout& grid = Grid(2);
    // The animated passes below move the children through this tween manager; the first pass is
    // not animated and just sets the starting positions.
    grid.SetTweens(&tweens_.manager());
    grid.UpdateElements(false);
    // One element a line sends the second child from (160, 0) to (10, -170).
    grid.fixedColumnsOrRows = 1;
    grid.UpdateElements(true);
    runtime_.Step(0.3f); // halfway along the 0.6 s move
    EXPECT_NE(children_[1]->anchoredPosition(), glm::vec2(10.0f, -170.0f));
    grid.fixedColumnsOrRows = 3;
    // Changing the padding along with the count gives the second move its own target. The inner
    // width becomes 420 - 20 - 10 = 390, so the second column starts at 165 instead of 160.
    grid.leftPadding = 20.0f;
    grid.UpdateElements(true);
    runtime_.Step(0.01f);
    // The first move jumped to its end (10, -170) before the new one began from there.
    const glm::vec2 now = children_[1]->anchoredPosition();
    // Only 0.01 s into the new move the child must still be close to its start. An x just above 10
    // and a y still below -160 fit a start at (10, -170), not one from the middle of the first
    // move.
    EXPECT_GT(now.x, 10.0f);
    EXPECT_LT(now.y, -160.0f);
    // Three steps of 0.25 s make 0.75 s, more than the 0.6 s a move takes, so the child has
    // arrived.
    for (int i = 0; i < 3; ++i)
        runtime_.Step(0.25f);
    EXPECT_EQ(children_[1]->anchoredPosition(), glm::vec2(165.0f, 0.0f)) << "20 + (390 - 100) / 2";
}

TEST_F(LayoutTest, AVerticalStackSkipsInactiveChildren) {
    engine::RectTransform& own = Rect("Stack", {300.0f, 0.0f});
    children_ = {&Rect("A", {300.0f, 50.0f}, &own.gameObject()),
                 &Rect("B", {300.0f, 80.0f}, &own.gameObject()),
                 &Rect("C", {300.0f, 30.0f}, &own.gameObject())};
    children_[1]->gameObject().SetActive(false);
    // Adding the component is enough to lay out the children; no update is called, so they have to
    // exist and be switched on or off beforehand. B is skipped, C follows A at -50, and the height
    // is 50 + 30 = 80.
    auto& stack = own.gameObject().AddComponent<SimpleVerticalLayout>();
    EXPECT_FLOAT_EQ(children_[0]->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(children_[2]->transform().localPosition().y, -50.0f);
    EXPECT_FLOAT_EQ(stack.Height(), 80.0f);
}

class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() {
        bar_.bar = engine::Ref<engine::Image>(image_);
        bar_.label = engine::Ref<engine::TextLabel>(label_);
        // Nothing in the fixture adds a RectTransform to the fill object, so this relies on one
        // being there once the Image has been added. The height of 24 is a marker to show that
        // width changes leave it alone.
        barObject_.GetComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 24.0f});
    }
    engine::Runtime runtime_;
    // The references below are initialised in this order, and each component needs its object
    // first. The runtime owns them all, so it is declared before them.
    engine::GameObject& object_ = runtime_.CreateGameObject("Progress");
    ProgressBarWidget& bar_ = object_.AddComponent<ProgressBarWidget>();
    engine::GameObject& barObject_ = runtime_.CreateGameObject("Fill");
    engine::Image& image_ = barObject_.AddComponent<engine::Image>();
    engine::TextLabel& label_ = runtime_.CreateGameObject("Label").AddComponent<engine::TextLabel>();
};

TEST_F(ProgressBarTest, FillAndLabel) {
    struct Case {
        float current, max;
        bool clamp;
        float expectedFill;
        std::string expectedLabel;
    };
    // The fill is held between 0 and 1 whatever the flag says; clamping affects only the label, so
    // 12 of 10 reads 10/10 or 12/10 over the same full bar. The label drops fractions while the
    // fill keeps them: 2.7 of 9.9 reads 2/9 but fills about 0.27.
    for (const Case& c : {
             Case{3.0f, 10.0f, false, 0.3f, "3/10"}, Case{12.0f, 10.0f, true, 1.0f, "10/10"},
             Case{12.0f, 10.0f, false, 1.0f, "12/10"}, Case{2.7f, 9.9f, false, 2.7f / 9.9f, "2/9"},
             Case{-1.0f, 10.0f, false, 0.0f, "-1/10"},
             Case{5.0f, 0.0f, false, 0.0f, "5/0"}, // max 0 shows no progress
         }) {
        bar_.clampCurrentValueInLabel = c.clamp;
        bar_.SetProgress(c.current, c.max, true);
        EXPECT_FLOAT_EQ(image_.fillAmount(), c.expectedFill) << c.current << "/" << c.max;
        EXPECT_EQ(label_.text(), c.expectedLabel);
    }
    // With the last argument false the label must not be written, so a text set by hand survives
    // the call.
    label_.SetText("kept");
    bar_.SetProgress(1.0f, 2.0f, false);
    EXPECT_EQ(label_.text(), "kept");
}

TEST_F(ProgressBarTest, ChangeWidthKeepsAMinimumAndCanHideAtZero) {
    bar_.mode = ProgressBarWidget::Mode::ChangeWidth;
    bar_.minWidth = 20.0f;
    bar_.maxWidth = 300.0f;
    auto* rect = barObject_.GetComponent<engine::RectTransform>();
    // The width is the share of maxWidth, raised to minWidth when it falls below: 0.05 x 300 = 15
    // becomes 20, and 0.5 x 300 = 150 stays.
    bar_.SetProgress(0.5f, 10.0f, false);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 20.0f) << "0.05 x 300 is below the minimum";
    bar_.SetProgress(5.0f, 10.0f, false);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 150.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 24.0f);
    // Hiding switches the image off instead of shrinking it, since the minimum width would
    // otherwise keep a stub visible at zero. The last call checks that progress above zero
    // switches it on again.
    bar_.hideBarIfZero = true;
    bar_.SetProgress(0.0f, 10.0f, false);
    EXPECT_FALSE(image_.enabled());
    bar_.SetProgress(0.0f, 0.0f, false);
    EXPECT_FALSE(image_.enabled()) << "max 0 reads as no progress";
    bar_.SetProgress(1.0f, 10.0f, false);
    EXPECT_TRUE(image_.enabled());
}

TEST_F(ProgressBarTest, SetCompletedShowsTheCompletedSprite) {
    // Called first without a completed sprite, which must leave the image as it was instead of
    // failing.
    bar_.SetCompleted();
    EXPECT_EQ(image_.sprite(), nullptr) << "no completed sprite: nothing changes";
    engine::Sprite done;
    bar_.completedImage = engine::AssetRef<engine::Sprite>(&done);
    bar_.SetCompleted();
    EXPECT_EQ(image_.sprite(), &done);
}

class SpriteAnimatorTest : public ::testing::Test {
protected:
    // The sink is attached in the constructor body, after all members exist, so it records
    // warnings from the very first step of a test.
    SpriteAnimatorTest() { runtime_.log().AddSink(sink_); }
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> sink_ = std::make_shared<engine::RecordingLogSink>();
    engine::Sprite sprites_[4];
    engine::GameObject& object_ = runtime_.CreateGameObject("Spinner");
    engine::Image& image_ = object_.AddComponent<engine::Image>();
};

TEST_F(SpriteAnimatorTest, TenFramesASecondCycleFromTheSecondSprite) {
    auto& animator = object_.AddComponent<UISpriteAnimator>();
    for (engine::Sprite& sprite : sprites_)
        animator.sprites.emplace_back(&sprite);
    animator.framesPerSecond = 10.0f;
    std::vector<const engine::Sprite*> shown;
    for (int step = 0; step < 5; ++step) {
        // At 10 frames a second one frame lasts 0.1 s, so each pair of 0.05 s calls adds up to one
        // change. The first half must leave the previous sprite in place, or none before the first
        // change.
        animator.Advance(0.05f);
        EXPECT_EQ(image_.sprite(), shown.empty() ? nullptr : shown.back()) << "halfway to the next";
        animator.Advance(0.05f);
        shown.push_back(image_.sprite());
    }
    // The index starts at 0 and moves on before a sprite is shown, so the second sprite comes
    // first and the first one appears only after the wrap from index 3 to 0.
    const std::vector<const engine::Sprite*> expected = {&sprites_[1], &sprites_[2], &sprites_[3],
                                                         &sprites_[0], &sprites_[1]};
    EXPECT_EQ(shown, expected);
}

TEST_F(SpriteAnimatorTest, WithoutSpritesOrRateItDoesNothingAndSaysSoOnce) {
    auto& animator = object_.AddComponent<UISpriteAnimator>();
    animator.framesPerSecond = 10.0f;
    // At 10 frames a second, half a second would be worth five frames, so an unchanged image is
    // due to the empty sprite list and not to too little time.
    runtime_.Step(0.5f);
    runtime_.Step(0.5f);
    // Now there is a sprite but no rate, a second reason to do nothing. The single warning
    // expected below covers both, so the animator must stay silent after its first report.
    animator.sprites.emplace_back(&sprites_[0]);
    animator.framesPerSecond = 0.0f;
    runtime_.Step(0.5f);
    EXPECT_EQ(image_.sprite(), nullptr);
    EXPECT_EQ(animator.index(), 0);
    EXPECT_EQ(sink_->Count(engine::LogLevel::Warning), 1u);
}

} // namespace
} // namespace Ostrel
