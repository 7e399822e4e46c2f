/*
 * Declares a layout controller that fits its own rectangle to its content, with a separate mode
 * for each axis, and the name table for those modes.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/LayoutInterfaces.h"

#include <string_view>
#include <utility>

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;

// Sizes its own rectangle to what its object's layout elements ask for (a
// label's text, a group's content), per axis. Enabling it refits at once.
class ContentSizeFitter : public Cloneable<ContentSizeFitter, Behaviour>, public ILayoutController {
public:
    // Unconstrained leaves the axis alone; the other two pick which size reported by the layout is
    // applied.
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    FitMode verticalFit() const { return verticalFit_; }
    // The setters mark the layout as changed even when the mode stays the same.
    void SetHorizontalFit(FitMode fit);
    void SetVerticalFit(FitMode fit);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool isSelfController() const override { return true; }
    // A disabled fitter, or one on an inactive object, reports itself as inactive.
    bool layoutActive() const override { return isActiveAndEnabled(); }

    static void DescribeFields(FieldTable<ContentSizeFitter>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fit(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
    // Set in Awake and reset in OnDestroy; while it is empty, fitting does nothing.
    Ref<RectTransform> rect_;
};

inline constexpr std::pair<std::string_view, ContentSizeFitter::FitMode> kFitModes[] = {
    {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
    {"MinSize", ContentSizeFitter::FitMode::MinSize},
    {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
// The argument is unnamed because only its type matters: it selects the overload.
constexpr const auto& EnumEntries(ContentSizeFitter::FitMode) {
    return kFitModes;
}

} // namespace engine
