#pragma once

#include "Engine/Core/Behaviour.h"

namespace engine {

template <typename T>
class FieldTable;

// Fades and gates a part of the user interface as a whole: the alpha
// multiplies the colour of every graphic below the group's object,
// interactable lets its controls take input, and blocksRaycasts lets its
// graphics catch pointer rays at all. Groups combine down the hierarchy
// (alphas multiply, the switches must all be on) up to a group that ignores
// its parent groups. A disabled group has no effect.
class CanvasGroup : public Cloneable<CanvasGroup, Behaviour> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void DescribeFields(FieldTable<CanvasGroup>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine
