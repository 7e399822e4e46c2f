/*
 * Holds one object's size overrides, priority and opt-out flag, and answers the layout element
 * interface straight from those fields. Changes go through setters so that the rectangle is marked
 * for layout; the getters do no work and can be called repeatedly during a pass.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/LayoutInterfaces.h"

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;

// Overrides the sizes an object asks of its parent's layout group (values
// below 0 leave the say to the object's other elements), or takes the object
// out of the group's layout with `ignoreLayout`.
class LayoutElement : public Cloneable<LayoutElement, Behaviour>, public ILayoutElement {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);
    void SetFlexibleHeight(float value);
    void SetLayoutPriority(int priority);

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    // Tied to the enabled state, so disabling the component withdraws its overrides without losing
    // the stored values.
    bool layoutActive() const override { return isActiveAndEnabled(); }
    bool ignoresLayout() const override { return ignoreLayout_; }

    static void DescribeFields(FieldTable<LayoutElement>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Shared by the six float setters; the field is passed by reference so the comparison, the
    // store and the mark stay in one place.
    void Changed(float& field, float value);

    bool ignoreLayout_ = false;
    // All six sizes start at -1, below zero, so a newly added component overrides nothing. Zero is
    // different: it is a real override.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
    // Set in Awake and empty before it and after OnDestroy, so test the result of Get before use.
    Ref<RectTransform> rect_;
};

} // namespace engine
