/*
 * Checks how a list of canvas items becomes vertices and draws, and how a frame's pixels are
 * written to a PNG file. Each canvas test fills a DrawList, passes it to BuildCanvasBatch and
 * reads the result by vertex range. Vertex positions stay in screen units, while scissor boxes and
 * text images are in drawable pixels. Items that share texture and clipping are expected to share
 * one draw, so the tests often build a CanvasDraw by hand to look at one item inside a merged
 * draw.
 */
#include "Engine/Render/Internal/CanvasBatch.h"
#include "Engine/Render/Internal/FramePng.h"
#include "Engine/Text/TextStyle.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <map>
#include <stb_image.h>

namespace engine::detail {
namespace {

constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
// Exactly half the screen on both axes, so one drawable pixel covers 2x2 screen units in the
// numbers below.
constexpr glm::ivec2 kDrawable{540, 960};

// An axis-aligned image item. Corners run from the minimum corner through (min.x, max.y) and the
// maximum to (max.x, min.y), around the outline and not row by row.
DrawItem Quad(glm::vec2 min, glm::vec2 max, glm::vec4 color = glm::vec4(1.0f)) {
    DrawItem item;
    item.kind = DrawKind::Image;
    item.corners = {glm::vec3(min, 0.0f), glm::vec3(min.x, max.y, 0.0f), glm::vec3(max, 0.0f),
                    glm::vec3(max.x, min.y, 0.0f)};
    item.color = color;
    return item;
}

// Bounds of the triangles of one draw.
std::pair<glm::vec2, glm::vec2> Bounds(const CanvasBatch& batch, const CanvasDraw& draw) {
    // The bounds start inside out so that the first vertex replaces both. A draw without vertices
    // would keep low above high.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (std::size_t i = draw.first; i < draw.first + draw.count; ++i) {
        low = glm::min(low, batch.vertices[i].position);
        high = glm::max(high, batch.vertices[i].position);
    }
    return {low, high};
}

// Hands out text images of a fixed size and remembers the sizes asked for.
class FixedTextImages final : public ITextImages {
public:
    // Empty text is recorded as asked for but gets no image, which lets a test cover labels with
    // nothing to draw. The pointer returned is to a member and lives as long as this object.
    const TextImage* ImageFor(const DrawItem& item, float pixelSize) override {
        asked[std::string(item.text)] = pixelSize;
        return item.text.empty() ? nullptr : &image;
    }
    // Texture 7 with a size of 100x40 drawable pixels, whatever text or font size is asked for.
    TextImage image{7, {100, 40}};
    std::map<std::string, float> asked;
};

TEST(CanvasBatch, PlainQuadsKeepTheirColourAndShareOneDraw) {
    DrawList list;
    list.items.push_back(Quad({0, 0}, {1080, 1920}, {0.1f, 0.2f, 0.3f, 1.0f}));
    list.items.push_back(Quad({100, 200}, {300, 400}, {1.0f, 0.0f, 0.0f, 0.5f}));
    CanvasBatch batch;
    BuildCanvasBatch(list, kScreen, kDrawable, nullptr, batch);
    // Neither quad has a texture or a clip, so nothing separates them: 2 quads of 6 vertices make
    // one draw of 12.
    ASSERT_EQ(batch.draws.size(), 1u);
    EXPECT_EQ(batch.draws[0].count, 12u);
    EXPECT_EQ(batch.draws[0].texture, 0u);
    // Vertices 0 to 5 belong to the first quad, so index 6 is the first one of the second quad.
    EXPECT_EQ(batch.vertices[6].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    // Covers only vertices 6 to 11, since the bounds of the merged draw would be those of the
    // full-screen quad.
    const CanvasDraw second{6, 6, 0, false, {}};
    EXPECT_EQ(Bounds(batch, second), std::make_pair(glm::vec2(100, 200), glm::vec2(300, 400)));
}

TEST(CanvasBatch, InvisibleAndCameraCanvasItemsAreLeftOut) {
    DrawList list;
    list.items.push_back(Quad({0, 0}, {10, 10}, {1, 1, 1, 0})); // a canvas group at alpha 0
    DrawItem camera = Quad({0, 0}, {10, 10});
    camera.overlay = false;
    list.items.push_back(camera);
    DrawItem clippedAway = Quad({0, 0}, {10, 10});
    clippedAway.clipped = true;
    // The clip rectangle has no width, so no pixel could pass its scissor box.
    clippedAway.clip = {500, 500, 0, 100};
    list.items.push_back(clippedAway);
    CanvasBatch batch;
    BuildCanvasBatch(list, kScreen, kDrawable, nullptr, batch);
    EXPECT_TRUE(batch.vertices.empty());
    EXPECT_TRUE(batch.draws.empty());
}

// One fill and the bounds it should leave of a quad from (100, 100) to (300, 300). Origin 0 keeps
// the left or bottom part, origin 1 the right or top part.
struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    glm::vec2 low;
    glm::vec2 high;
};

TEST(CanvasBatch, FilledImagesAlongAnAxisAreCutByTheirAmount) {
    // The quad is 200 units wide, so 0.25 keeps 50 of them: 100 to 150 from the left, or 250 to
    // 300 from the right. A vertical half is cut at y = 200.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 100}, {150, 300}},
        {FillMethod::Horizontal, 1, 0.25f, {250, 100}, {300, 300}},
        {FillMethod::Vertical, 0, 0.5f, {100, 100}, {300, 200}},
        {FillMethod::Vertical, 1, 0.5f, {100, 200}, {300, 300}},
        {FillMethod::Horizontal, 0, 2.0f, {100, 100}, {300, 300}}, // clamped to whole
        {FillMethod::Radial360, 0, 0.3f, {100, 100}, {300, 300}},  // sweeps draw whole
    };
    for (const FillCase& c : cases) {
        DrawItem item = Quad({100, 100}, {300, 300});
        item.imageType = ImageType::Filled;
        item.fillMethod = c.method;
        item.fillOrigin = c.origin;
        item.fillAmount = c.amount;
        DrawList list;
        list.items.push_back(item);
        CanvasBatch batch;
        BuildCanvasBatch(list, kScreen, kDrawable, nullptr, batch);
        ASSERT_EQ(batch.draws.size(), 1u) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_EQ(Bounds(batch, batch.draws[0]), std::make_pair(c.low, c.high))
            << static_cast<int>(c.method) << " origin " << c.origin;
    }
    // Nothing of an empty fill is drawn, whatever its method.
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Radial90}) {
        DrawItem item = Quad({100, 100}, {300, 300});
        item.imageType = ImageType::Filled;
        item.fillMethod = method;
        // Zero has to be caught before the method is looked at: a sweep is drawn whole, so an
        // empty one would otherwise appear full.
        item.fillAmount = 0.0f;
        DrawList list;
        list.items.push_back(item);
        CanvasBatch batch;
        BuildCanvasBatch(list, kScreen, kDrawable, nullptr, batch);
        EXPECT_TRUE(batch.draws.empty());
    }
}

TEST(CanvasBatch, ClipRectanglesBecomeScissorBoxesInDrawablePixels) {
    // Rectangles are x, y, width and height, and each value is halved: 100, 200, 300, 400 gives
    // 50, 100, 150, 200.
    EXPECT_EQ(ScissorOf({100, 200, 300, 400}, kScreen, kDrawable), glm::ivec4(50, 100, 150, 200));
    // Outside the drawable area it is cut to the edge.
    EXPECT_EQ(ScissorOf({-100, 1800, 400, 400}, kScreen, kDrawable), glm::ivec4(0, 900, 150, 60));

    DrawList list;
    DrawItem first = Quad({0, 0}, {500, 500});
    first.clipped = true;
    first.clip = {100, 200, 300, 400};
    DrawItem second = first;
    second.clip = {0, 0, 200, 200};
    // The first two items have equal clips and share a draw of 12 vertices; the third has another
    // scissor box and must start a new draw.
    list.items = {first, first, second};
    CanvasBatch batch;
    BuildCanvasBatch(list, kScreen, kDrawable, nullptr, batch);
    ASSERT_EQ(batch.draws.size(), 2u);
    EXPECT_EQ(batch.draws[0].count, 12u);
    EXPECT_TRUE(batch.draws[0].clipped);
    EXPECT_EQ(batch.draws[1].scissor, glm::ivec4(0, 0, 100, 100));
}

TEST(CanvasBatch, LabelsArePlacedByTheirAlignmentAtTheDrawnSize) {
    TextStyle centred;
    centred.fontSize = 40.0f;
    centred.alignment = TextAlignment::Center;
    TextStyle bottomRight;
    bottomRight.fontSize = 40.0f;
    bottomRight.alignment = TextAlignment::BottomRight;
    // The label area is 400x200 with its centre at (300, 200). The centred image of 200x80
    // therefore spans 200 to 400 and 160 to 240, and the bottom right one ends at x = 500 and
    // starts at y = 100.
    DrawItem label = Quad({100, 100}, {500, 300});
    label.kind = DrawKind::Text;
    label.text = "Play";
    label.textStyle = &centred;
    // The item is copied after its style was set, so a copy must replace the style pointer to be
    // aligned differently. Both styles have to outlive the batch call.
    DrawItem corner = label;
    corner.text = "v0.1";
    corner.textStyle = &bottomRight;
    DrawItem empty = label;
    empty.text = "";
    DrawList list;
    list.items = {label, corner, empty};
    FixedTextImages text;
    CanvasBatch batch;
    BuildCanvasBatch(list, kScreen, kDrawable, &text, batch);
    // Half the pixels of the screen: the font is asked for at half its size,
    // and the 100x40 image covers 200x80 of the screen.
    EXPECT_FLOAT_EQ(text.asked["Play"], 20.0f);
    ASSERT_EQ(batch.draws.size(), 1u);
    EXPECT_EQ(batch.draws[0].texture, 7u);
    // Two labels of 6 vertices each. The empty one has no image and adds nothing, not even a blank
    // quad.
    EXPECT_EQ(batch.draws[0].count, 12u);
    // Both labels use texture 7 and share a draw, so their vertex ranges are split by hand to
    // check each placement.
    const CanvasDraw first{0, 6, 7, false, {}};
    const CanvasDraw second{6, 6, 7, false, {}};
    EXPECT_EQ(Bounds(batch, first), std::make_pair(glm::vec2(200, 160), glm::vec2(400, 240)));
    EXPECT_EQ(Bounds(batch, second), std::make_pair(glm::vec2(300, 100), glm::vec2(500, 180)));
}

TEST(FramePng, WritesTheTopRowFirstAndRefusesAMismatch) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "frame.png";
    // Two rows: GL's first row is the bottom one (red), the top one is blue.
    const std::vector<unsigned char> pixels = {255, 0, 0,   255, 255, 0, 0,   255,
                                               0,   0, 255, 255, 0,   0, 255, 255};
    std::string error;
    ASSERT_TRUE(WritePngBottomUp(file, {2, 2}, pixels, error)) << error;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels fixes the layout at 4 bytes a pixel. Rows are then 8 bytes long and
    // the bottom row starts at index 8.
    unsigned char* read = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    // Index 2 is the blue byte of the first pixel. stb_image returns the top row first, so blue
    // here proves that the writer turned the rows over.
    EXPECT_EQ(read[2], 255); // top-left is blue
    EXPECT_EQ(read[0], 0);
    EXPECT_EQ(read[8], 255); // bottom-left is red
    stbi_image_free(read);

    // A 3x2 image needs 24 bytes and the buffer has 16, so the size must be refused with an error
    // that names the file.
    EXPECT_FALSE(WritePngBottomUp(file, {3, 2}, pixels, error));
    EXPECT_NE(error.find("frame.png"), std::string::npos);
    // The folder does not exist, and the writer is expected to report that through its return
    // value and the error text.
    EXPECT_FALSE(WritePngBottomUp(folder.path() / "no-such-folder" / "x.png", {2, 2}, pixels, error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

} // namespace
} // namespace engine::detail
