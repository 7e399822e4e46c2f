/*
 * Plays a sprite sheet on a material and checks which tile shows after a given time, through the
 * computed index and through the texture offset and scale written to the material. The tests share
 * a fixture: Make puts an animation on its material, one Step starts the animation's clock, and
 * RunFor then advances game time. In these cases a tile lasts 0.1 s and index 0 is the top left
 * one.
 */
#include "_OstrelCommon/Scripts/Util/SpriteAnimation.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Material.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel::Common {
namespace {

constexpr float kFrame = 0.01f;

class SpriteAnimationTest : public ::testing::Test {
protected:
    // The sink is attached before an animation exists, so that a message logged at its start is
    // recorded too.
    SpriteAnimationTest() { runtime_.log().AddSink(log_); }

    SpriteAnimation& Make(int columns, int rows) {
        auto& animation = runtime_.CreateGameObject("Sheet").AddComponent<SpriteAnimation>();
        animation.uvTieX = columns;
        animation.uvTieY = rows;
        // Takes whichever material the fixture holds now; a test that wants a fresh one must
        // replace material_ before it calls Make.
        animation.material = material_;
        return animation;
    }
    // Steps until `seconds` of game time have passed since the first frame.
    void RunFor(double seconds) {
        const double end = runtime_.time().time() + seconds;
        // Half a frame of slack absorbs the rounding of summed steps. Without it, a time a hair
        // short of `end` would cost one frame too many.
        while (runtime_.time().time() + kFrame / 2 < end)
            runtime_.Step(kFrame);
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> log_ = std::make_shared<engine::RecordingLogSink>();
    std::shared_ptr<engine::Material> material_ = std::make_shared<engine::Material>();
};

TEST_F(SpriteAnimationTest, FourByTwoTilesShowTheSixthTileHalfASecondIn) {
    SpriteAnimation& animation = Make(4, 2);
    runtime_.Step(kFrame); // starts: the clock begins here
    // 0.55 s is the middle of the sixth tile's span, 0.5 to 0.6 s, so a frame more or less does
    // not change the result.
    RunFor(0.55);
    EXPECT_EQ(animation.lastIndex(), 5);
    // Index 5 on 4 columns is column 1, row 1. That gives x = 1/4, and y = 0 because offsets count
    // from the bottom while rows count from the top.
    const glm::vec2 offset = material_->GetTextureOffset(SpriteAnimation::kMainTexture);
    EXPECT_FLOAT_EQ(offset.x, 0.25f);
    EXPECT_FLOAT_EQ(offset.y, 0.0f);
    const glm::vec2 scale = material_->GetTextureScale(SpriteAnimation::kMainTexture);
    EXPECT_FLOAT_EQ(scale.x, 0.25f);
    EXPECT_FLOAT_EQ(scale.y, 0.5f);
}

TEST_F(SpriteAnimationTest, TilesGoLeftToRightTopRowFirstAndWrap) {
    SpriteAnimation& animation = Make(4, 2);
    struct Case {
        double seconds;
        int index;
        float x;
        float y;
    };
    // 0.85 s is step 8, which wraps on 8 tiles to index 0; 1.25 s is step 12, which wraps to 4.
    const Case cases[] = {{0.05, 0, 0.0f, 0.5f},  {0.35, 3, 0.75f, 0.5f}, {0.45, 4, 0.0f, 0.0f},
                          {0.75, 7, 0.75f, 0.0f}, {0.85, 0, 0.0f, 0.5f},  {1.25, 4, 0.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(animation.FrameIndexAt(c.seconds), c.index) << c.seconds;
    runtime_.Step(kFrame);
    double elapsed = 0.0;
    for (const Case& c : cases) {
        // Case times count from the start, so only the difference from the previous case is run.
        // The cases must therefore stay in ascending order.
        RunFor(c.seconds - elapsed);
        elapsed = c.seconds;
        const glm::vec2 offset = material_->GetTextureOffset(SpriteAnimation::kMainTexture);
        EXPECT_EQ(animation.lastIndex(), c.index) << c.seconds;
        EXPECT_FLOAT_EQ(offset.x, c.x) << c.seconds;
        EXPECT_FLOAT_EQ(offset.y, c.y) << c.seconds;
    }
}

TEST_F(SpriteAnimationTest, AStartingFrameShiftsTheIndexWithoutWrappingAgain) {
    SpriteAnimation& animation = Make(4, 2);
    animation.startingFrame = 3;
    EXPECT_EQ(animation.FrameIndexAt(0.0), 3);
    // The starting frame is added after the wrap: step 7 plus 3 gives 10, although the last tile
    // of the sheet is 7.
    EXPECT_EQ(animation.FrameIndexAt(0.75), 10);
}

TEST_F(SpriteAnimationTest, ASheetWithoutAColumnOrARowIsReportedAndDrawsNothing) {
    for (const auto& [columns, rows] : {std::pair{0, 2}, std::pair{4, 0}, std::pair{-1, 3}}) {
        // Otherwise the message of an earlier size would satisfy the check for this one.
        log_->Clear();
        // A new material still has scale 1, 1, so the check below shows that the animation wrote
        // no scale to it.
        material_ = std::make_shared<engine::Material>();
        SpriteAnimation& animation = Make(columns, rows);
        runtime_.Step(kFrame);
        RunFor(0.3);
        EXPECT_TRUE(log_->ContainsFrom(SpriteAnimation::kLogSource, "it needs a column and a row"))
            << columns << " x " << rows;
        EXPECT_EQ(animation.lastIndex(), -1);
        EXPECT_EQ(material_->GetTextureScale(SpriteAnimation::kMainTexture), glm::vec2(1.0f, 1.0f));
        runtime_.Destroy(animation.gameObject());
    }
}

} // namespace
} // namespace Ostrel::Common
