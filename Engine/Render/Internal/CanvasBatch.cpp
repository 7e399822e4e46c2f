/*
 * Converts overlay draw items into coloured, textured triangles and groups them into as few
 * consecutive draws as their order allows. For each item BuildCanvasBatch works out the scissor,
 * reduces the corners to a box, cuts or aligns that box, adds a quad and lets Append extend the
 * last draw or start a new one. Vertices stay in screen pixels, while scissor boxes and label
 * images are in drawable pixels, so the scale between the two is applied in both directions. The
 * batch is appended to, not cleared, which lets earlier content stay underneath.
 */
#include "Engine/Render/Internal/CanvasBatch.h"

#include "Engine/Text/TextStyle.h"
#include "Engine/Ui/Canvas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// The corners as an axis-aligned box (overlay canvases do not rotate their
// graphics in practice; a rotated one is drawn by its bounds).
struct Box {
    glm::vec2 min{};
    glm::vec2 max{};
};

Box BoundsOf(const std::array<glm::vec3, 4>& corners) {
    // Starts from a real corner; a box starting at zero would stretch to the screen's origin.
    Box box{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const glm::vec3& corner : corners) {
        box.min = glm::min(box.min, glm::vec2(corner));
        box.max = glm::max(box.max, glm::vec2(corner));
    }
    return box;
}

// A filled image along an axis keeps the part from its origin up to the amount.
Box FilledBox(const DrawItem& item, Box box) {
    const float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (item.fillMethod == FillMethod::Horizontal) {
        // For x from 100 to 300 and an amount of 0.25 the width is 50: origin 1 keeps 250 to 300,
        // any other origin 100 to 150.
        const float width = (box.max.x - box.min.x) * amount;
        if (item.fillOrigin == 1)
            box.min.x = box.max.x - width;
        else
            box.max.x = box.min.x + width;
    } else if (item.fillMethod == FillMethod::Vertical) {
        const float height = (box.max.y - box.min.y) * amount;
        if (item.fillOrigin == 1)
            box.min.y = box.max.y - height;
        else
            box.max.y = box.min.y + height;
    } else if (amount <= 0.0f) {
        // Radial sweeps are drawn whole for now, and not at all when empty.
        box.max = box.min;
    }
    return box;
}

// Where a text image of `size` sits inside `box` for the label's alignment.
glm::vec2 TextOrigin(const DrawItem& item, const Box& box, glm::vec2 size) {
    const TextAlignment alignment = item.textStyle ? item.textStyle->alignment : TextAlignment::TopLeft;
    // With y up, the top row sits one text height below the box's upper edge.
    glm::vec2 origin{box.min.x, box.max.y - size.y};
    switch (ColumnOf(alignment)) {
    case TextColumn::Left:
        break;
    case TextColumn::Center:
        // A 60 wide text in a box from 100 to 300 starts at (400 - 60) / 2 = 170; one wider than
        // the box sticks out equally on both sides.
        origin.x = (box.min.x + box.max.x - size.x) * 0.5f;
        break;
    case TextColumn::Right:
        origin.x = box.max.x - size.x;
        break;
    }
    switch (RowOf(alignment)) {
    case TextRow::Top:
        break;
    case TextRow::Bottom:
        origin.y = box.min.y;
        break;
    default:
        origin.y = (box.min.y + box.max.y - size.y) * 0.5f;
        break;
    }
    // Whole screen pixels keep the texels of a label on the pixel grid when the frame is not
    // scaled.
    return {std::round(origin.x), std::round(origin.y)};
}

void AddQuad(CanvasBatch& batch, const Box& box, glm::vec4 color, glm::vec2 uvMin, glm::vec2 uvMax) {
    // The v coordinate runs against y: the first row of a texture lands on the upper edge of the
    // quad.
    const CanvasVertex bottomLeft{box.min, {uvMin.x, uvMax.y}, color};
    const CanvasVertex topLeft{{box.min.x, box.max.y}, uvMin, color};
    const CanvasVertex topRight{box.max, {uvMax.x, uvMin.y}, color};
    const CanvasVertex bottomRight{{box.max.x, box.min.y}, uvMax, color};
    batch.vertices.insert(batch.vertices.end(),
                          {bottomLeft, topLeft, topRight, bottomLeft, topRight, bottomRight});
}

// Starts a new draw unless the last one has the same texture and clipping.
void Append(CanvasBatch& batch, std::uint32_t texture, bool clipped, glm::ivec4 scissor, std::size_t first) {
    const std::size_t count = batch.vertices.size() - first;
    if (count == 0)
        return;
    // Only the last draw is a candidate, since joining an earlier one would change what covers
    // what. Its vertices end where the new ones begin, so raising the count is enough: two plain
    // quads, a label and a plain quad, all unclipped, give draws of 12, 6 and 6 vertices.
    if (!batch.draws.empty()) {
        CanvasDraw& last = batch.draws.back();
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.scissor == scissor)) {
            last.count += count;
            return;
        }
    }
    batch.draws.push_back({first, count, texture, clipped, scissor});
}

bool Empty(const Box& box) {
    return box.max.x <= box.min.x || box.max.y <= box.min.y;
}

} // namespace

glm::ivec4 ScissorOf(const Rect& clip, glm::vec2 screenSize, glm::ivec2 drawableSize) {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::max(screenSize, glm::vec2(1.0f));
    // Rounds outwards so partly covered pixels are kept: at scale 1.5 a clip from x 10 to 35 spans
    // 15 to 52.5 and becomes 15 to 53, a width of 38.
    const glm::vec2 low = glm::floor(glm::vec2(clip.x, clip.y) * scale);
    const glm::vec2 high = glm::ceil(glm::vec2(clip.x + clip.width, clip.y + clip.height) * scale);
    const glm::ivec2 lowPixel = glm::clamp(glm::ivec2(low), glm::ivec2(0), drawableSize);
    // Using the low corner as lower limit keeps the size from going negative, which glScissor
    // rejects; a clip outside the frame ends up with zero width or height.
    const glm::ivec2 highPixel = glm::clamp(glm::ivec2(high), lowPixel, drawableSize);
    return {lowPixel.x, lowPixel.y, highPixel.x - lowPixel.x, highPixel.y - lowPixel.y};
}

void BuildCanvasBatch(const DrawList& list, glm::vec2 screenSize, glm::ivec2 drawableSize, ITextImages* text,
                      CanvasBatch& batch) {
    const float pixelScale = static_cast<float>(drawableSize.y) / std::max(screenSize.y, 1.0f);
    for (const DrawItem& item : list.items) {
        if (!item.overlay || item.color.a <= 0.0f)
            continue;
        const glm::ivec4 scissor =
            item.clipped ? ScissorOf(item.clip, screenSize, drawableSize) : glm::ivec4(0);
        // The flag is tested too because unclipped items carry an all-zero scissor and must still
        // be drawn.
        if (item.clipped && (scissor.z == 0 || scissor.w == 0))
            continue;
        const Box bounds = BoundsOf(item.corners);
        const std::size_t first = batch.vertices.size();
        std::uint32_t texture = 0;
        if (item.kind == DrawKind::Text) {
            const float canvasScale = item.canvas ? item.canvas->scaleFactor() : 1.0f;
            const float fontSize = item.textStyle ? item.textStyle->fontSize : 0.0f;
            // The text is made at the drawn size, so it stays sharp when the frame is scaled.
            const TextImage* image =
                text ? text->ImageFor(item, fontSize * canvasScale * pixelScale) : nullptr;
            // Texture 0 means plain colour to the renderer, so a label without a texture would
            // appear as a solid block.
            if (!image || image->texture == 0 || image->size.x <= 0 || image->size.y <= 0)
                continue;
            // Back to screen pixels for placement: at a pixel scale of 1.5, font size 20 on a
            // canvas scaled by 2 is made at 60 pixels, and an image 150 wide takes up 100.
            const glm::vec2 size = glm::vec2(image->size) / pixelScale;
            const glm::vec2 origin = TextOrigin(item, bounds, size);
            AddQuad(batch, {origin, origin + size}, item.color, {0.0f, 0.0f}, {1.0f, 1.0f});
            texture = image->texture;
        } else {
            const Box box = item.imageType == ImageType::Filled && item.kind == DrawKind::Image
                                ? FilledBox(item, bounds)
                                : bounds;
            if (Empty(box))
                continue;
            AddQuad(batch, box, item.color, {0.0f, 0.0f}, {1.0f, 1.0f});
        }
        Append(batch, texture, item.clipped, scissor, first);
    }
}

} // namespace engine::detail
