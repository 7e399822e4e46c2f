#pragma once

#include "Engine/Ui/ImageTypes.h"
#include "Engine/Ui/Rect.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Material;
struct Sprite;
struct TextStyle;

enum class DrawKind { Image, RawImage, Text, Custom };

// One graphic as the canvases draw it. Corners are in world space, which
// for overlay canvases is screen pixels (y up); they run bottom-left,
// top-left, top-right, bottom-right. Pointers and views stay valid until the
// user interface next changes.
struct DrawItem {
    DrawKind kind = DrawKind::Custom;
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr; // the graphic's own canvas
    bool overlay = true;            // drawn by an overlay canvas (else through a camera)
    int sortingOrder = 0;
    std::array<glm::vec3, 4> corners{};
    // The graphic's colour times its state tint and the alphas of the canvas
    // groups over it.
    glm::vec4 color{1.0f};
    const Material* material = nullptr;
    // Clipping by rectangle masks: a rectangle in the canvas plane, in world
    // space (screen pixels for overlay canvases).
    bool clipped = false;
    Rect clip;
    // Images.
    const Sprite* sprite = nullptr;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Raw images.
    std::string_view texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Labels.
    std::string_view text;
    const TextStyle* textStyle = nullptr;
    // Set by a cut-out mask hook: the item shows only outside these corners.
    bool cutout = false;
    std::array<glm::vec3, 4> cutoutCorners{};
};

// Every item, back to front: an item draws over the ones before it.
struct DrawList {
    std::vector<DrawItem> items;
    void Clear() { items.clear(); }
};

} // namespace engine
