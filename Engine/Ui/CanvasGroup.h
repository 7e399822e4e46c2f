#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Component.h"

namespace engine {

// Fades and gates a part of the user interface as a whole: the alpha applies to
// every element below the group's object, interactable lets its controls take
// input, and blocksRaycasts lets it catch pointer rays at all.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void DescribeFields(FieldTable<CanvasGroup>& fields);
};

} // namespace engine
