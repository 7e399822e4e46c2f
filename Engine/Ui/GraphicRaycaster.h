#pragma once

#include "Engine/Core/Behaviour.h"

namespace engine {

template <typename T>
class FieldTable;

// Lets pointer rays hit the graphics of the canvas on its object (not those
// of nested canvases, which need their own). Disabled, that canvas's
// graphics catch no pointer and everything under them can be hit instead.
class GraphicRaycaster : public Cloneable<GraphicRaycaster, Behaviour> {
public:
    // Skip graphics turned away from the pointer ray.
    bool ignoreReversedGraphics = true;

    static void DescribeFields(FieldTable<GraphicRaycaster>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine
