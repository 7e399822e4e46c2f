/*
 * Checks how recorded debug shapes are projected through a camera into the triangles of a canvas
 * batch. The fixture sets up a square 100x100 screen and a 90 degree view so that projected
 * positions can be worked out by hand. Tests record shapes in a DebugDraw, then AppendDebugDraw
 * adds them to the batch at a given line width.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DebugDraw.h"
#include "Engine/Render/Internal/DebugBatch.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace engine::detail {
namespace {

class DebugBatchTest : public ::testing::Test {
protected:
    DebugBatchTest() {
        camera_ = &runtime_.CreateGameObject("Camera").AddComponent<Camera>();
        camera_->SetScreen(&screen_);
        camera_->fieldOfView = 90.0f; // half extent 1 at distance 1: (x, y, 1) is at (50 + 50x, 50 + 50y)
    }

    Runtime runtime_;
    Screen screen_{100, 100, 160.0f};
    Camera* camera_ = nullptr;
    // Built from runtime_, so it has to be declared after it.
    DebugDraw draw_{runtime_};
};

TEST_F(DebugBatchTest, PolylinesBecomeLinesOfTheirWidthInScreenPixels) {
    const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
    draw_.PushColor(green);
    const std::vector<glm::vec3> points = {{-0.5f, 0.0f, 1.0f}, {0.5f, 0.0f, 1.0f}};
    draw_.Polyline(points);
    CanvasBatch batch;
    // The ends project to x = 25 and x = 75 at y = 50. A width of 4 spreads 2 pixels to each side,
    // giving y from 48 to 52.
    AppendDebugDraw(draw_, *camera_, 4.0f, batch);
    ASSERT_EQ(batch.draws.size(), 1u);
    // One segment is a rectangle of two triangles.
    ASSERT_EQ(batch.vertices.size(), 6u);
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (const CanvasVertex& vertex : batch.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        EXPECT_EQ(vertex.color, green);
    }
    EXPECT_NEAR(low.x, 25.0f, 1e-3f);
    EXPECT_NEAR(high.x, 75.0f, 1e-3f);
    EXPECT_NEAR(low.y, 48.0f, 1e-3f);
    EXPECT_NEAR(high.y, 52.0f, 1e-3f);
}

TEST_F(DebugBatchTest, CirclesAreOutlinedOrFilledAndWhatIsBehindTheCameraIsLeftOut) {
    draw_.Circle({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, 0.5f);
    draw_.SolidCircle({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, 0.5f);
    // Labels add no vertices, so the count below would change if this one were drawn.
    draw_.Label({0.0f, 0.0f, 2.0f}, "not drawn", 12.0f);
    // Both points have negative depth. Dividing by it would mirror them onto the screen instead of
    // hiding them.
    const std::vector<glm::vec3> behind = {{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -2.0f}};
    draw_.Polyline(behind);
    CanvasBatch batch;
    AppendDebugDraw(draw_, *camera_, 1.0f, batch);
    ASSERT_EQ(batch.draws.size(), 1u);
    // 32 segments of 6 vertices for the outline, 32 triangles for the disc.
    EXPECT_EQ(batch.vertices.size(), 32u * 6u + 32u * 3u);
    // The disc fans out from the centre's projection.
    const std::size_t discStart = std::size_t{32} * 6;
    EXPECT_NEAR(batch.vertices[discStart].position.x, 50.0f, 1e-3f);
    EXPECT_NEAR(batch.vertices[discStart].position.y, 50.0f, 1e-3f);

    CanvasBatch none;
    DebugDraw onlyBehind(runtime_);
    onlyBehind.Polyline(behind);
    AppendDebugDraw(onlyBehind, *camera_, 1.0f, none);
    // With nothing visible there must be no draw at all, not one with a count of zero.
    EXPECT_TRUE(none.draws.empty());
}

} // namespace
} // namespace engine::detail
