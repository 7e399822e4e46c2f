#pragma once

#include "Engine/Ui/DrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine::detail {

struct CanvasVertex {
    glm::vec2 position{}; // screen pixels, y up
    glm::vec2 uv{};
    glm::vec4 color{1.0f};
};

// A label's text as an image: its GL texture (white glyphs on clear, tinted
// by the vertex colour) and its size in pixels.
struct TextImage {
    std::uint32_t texture = 0;
    glm::ivec2 size{0};
};

// Makes the images of labels; the batch asks once per label and frame.
class ITextImages {
public:
    virtual ~ITextImages() = default;
    // Null when the text shows nothing (empty, or no font).
    virtual const TextImage* ImageFor(const DrawItem& item, float pixelSize) = 0;
};

// One GL draw: a run of vertices (triangles) with one texture (0: plain
// colour) and, when clipped, a scissor box in drawable pixels (x, y, w, h).
struct CanvasDraw {
    std::size_t first = 0;
    std::size_t count = 0;
    std::uint32_t texture = 0;
    bool clipped = false;
    glm::ivec4 scissor{0};
};

struct CanvasBatch {
    std::vector<CanvasVertex> vertices;
    std::vector<CanvasDraw> draws;
    void Clear() {
        vertices.clear();
        draws.clear();
    }
};

// Appends the overlay canvases' draw list as triangles in screen pixels.
// `screenSize` is the size the user interface is laid out for and
// `drawableSize` the pixels drawn to; the frame is scaled between them.
// Items of camera canvases are not drawn yet. Images draw their sprite's
// area as a plain quad of their colour; filled images along an axis are cut
// by their amount; labels are placed in their rectangle as their alignment
// asks; items wholly clipped away or fully transparent are left out.
void BuildCanvasBatch(const DrawList& list, glm::vec2 screenSize, glm::ivec2 drawableSize, ITextImages* text,
                      CanvasBatch& batch);

// The scissor box, in drawable pixels, of a clip rectangle in screen pixels.
glm::ivec4 ScissorOf(const Rect& clip, glm::vec2 screenSize, glm::ivec2 drawableSize);

} // namespace engine::detail
