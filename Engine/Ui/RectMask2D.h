#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Rect.h"

#include <glm/vec4.hpp>

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;

// Clips everything below its object to its rectangle (less `padding`):
// outside it nothing draws and no pointer hits. Nested masks clip to the
// overlap of their rectangles.
class RectMask2D : public Cloneable<RectMask2D, Behaviour> {
public:
    // Insets: left, bottom, right, top.
    glm::vec4 padding{0.0f};

    // The clipping rectangle in the object's local space.
    Rect ClipRectangle() const;

    static void DescribeFields(FieldTable<RectMask2D>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<RectTransform> rect_;
};

} // namespace engine
