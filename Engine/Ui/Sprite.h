#pragma once

#include "Engine/Assets/Asset.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

template <typename T>
class FieldTable;

// A picture cut from a texture, described by data only: the texture is named,
// not read (the headless build loads no image; the desktop front end loads
// the texture when it draws).
//
//   { "type": "Sprite", "fields": { "texture": "Ui/Buttons", "size": [120, 48],
//     "pivot": [0.5, 0.5], "border": [12, 12, 12, 12], "pixelsPerUnit": 100 } }
struct Sprite : Asset {
    // Pixels of the texture per canvas unit at a reference of 100.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    std::string texture;
    glm::vec2 size{0.0f};   // in texture pixels
    glm::vec2 pivot{0.5f};  // 0..1 over the sprite
    glm::vec4 border{0.0f}; // left, bottom, right, top, in texture pixels (sliced images)
    float pixelsPerUnit = kReferencePixelsPerUnit;

    // Canvas units per texture pixel (1 at the reference).
    float unitScale() const { return pixelsPerUnit > 0.0f ? kReferencePixelsPerUnit / pixelsPerUnit : 1.0f; }

    static void DescribeFields(FieldTable<Sprite>& fields);
};

} // namespace engine
